// Each field kind's values at chosen inputs, one table per family; the
// expected values are worked out by hand from the kind's definition.
#include <osgField/ConversionFields.h>
#include <osgField/ElapsedTime.h>
#include <osgField/ExpressionField.h>
#include <osgField/Interpolators.h>
#include <osgField/MatrixFields.h>
#include <osgField/Oscillators.h>
#include <osgField/RotationFields.h>
#include <osgField/ScalarMath.h>
#include <osgField/SpreadFields.h>
#include <osgField/TextField.h>
#include <osgField/TimeFields.h>
#include <osgField/ValueField.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace osgField;

namespace {

/** The kind's value for `x` given as its operand (no input). */
template<class F, class In>
auto valueAt(F* field, const In& x)
{
    // Stands in for a connected input, so the field must have none. The value is worked out in
    // update(), and reading it earlier would give the one before. The frame time 0 does not matter
    // to the kinds tried here, which work from their operand.
    field->setOperand(x);
    field->update(0.0);
    return field->getValue();
}

const double pi = 3.14159265358979323846;

// Compares component by component, so a quaternion of opposite sign fails although it is the same
// rotation: the expected values also fix the sign. The tolerance leaves room for angles given in
// single precision.
void expectQuat(const osg::Quat& actual, double x, double y, double z, double w, const char* what)
{
    EXPECT_NEAR(actual.x(), x, 1e-6) << what;
    EXPECT_NEAR(actual.y(), y, 1e-6) << what;
    EXPECT_NEAR(actual.z(), z, 1e-6) << what;
    EXPECT_NEAR(actual.w(), w, 1e-6) << what;
}

} // namespace

TEST(KindValues, Oscillators)
{
    // The value is offset + amplitude * sin(2π * (frequency * t + phase)). At half a cycle per
    // second, t = 0.5 is a quarter cycle: 1 + 2 * 1 = 3. At t = 1.5 it is three quarters: 1 - 2 =
    // -1.
    osg::ref_ptr<SineField> sine = new SineField;
    sine->setAmplitude(2.0);
    sine->setFrequency(0.5);
    sine->setOffset(1.0);
    const struct
    {
        double t, expected;
    } sines[] = {{0.0, 1.0}, {0.5, 3.0}, {1.0, 1.0}, {1.5, -1.0}, {2.0, 1.0}};
    for (const auto& c : sines)
        EXPECT_NEAR(valueAt(sine.get(), c.t), c.expected, 1e-9) << "sine at " << c.t;
    // Phase is counted in cycles, not radians, so 0.25 puts the sine at its peak at time 0.
    sine->setPhase(0.25);
    EXPECT_NEAR(valueAt(sine.get(), 0.0), 3.0, 1e-9) << "a quarter cycle of phase";

    // Left at their defaults, the three waves run once per second between -1 and 1.
    osg::ref_ptr<TriangleField> triangle = new TriangleField;
    osg::ref_ptr<SquareField> square = new SquareField;
    osg::ref_ptr<SawtoothField> saw = new SawtoothField;
    const struct
    {
        double t, triangle, square, saw;
    } waves[] = {
        {0.0, 0.0, 1.0, 0.0},      {0.125, 0.5, 1.0, 0.25}, {0.25, 1.0, 1.0, 0.5}, {0.5, 0.0, -1.0, -1.0},
        {0.75, -1.0, -1.0, -0.5}, {0.875, -0.5, -1.0, -0.25}, {1.0, 0.0, 1.0, 0.0},   {-0.25, -1.0, -1.0, -0.5},
    };
    // At 0.125 the triangle is half way to its peak. The sawtooth starts at 0, climbs by 2 a
    // second and drops to -1 at the half cycle, where the square changes sign too. Time -0.25
    // gives the same values as 0.75, so the fraction of a negative time is taken downwards and not
    // towards zero.
    for (const auto& c : waves)
    {
        EXPECT_NEAR(valueAt(triangle.get(), c.t), c.triangle, 1e-9) << "triangle at " << c.t;
        EXPECT_NEAR(valueAt(square.get(), c.t), c.square, 1e-9) << "square at " << c.t;
        EXPECT_NEAR(valueAt(saw.get(), c.t), c.saw, 1e-9) << "sawtooth at " << c.t;
    }
}

TEST(KindValues, CycleAndCounter)
{
    osg::ref_ptr<CycleField> cycle = new CycleField;
    cycle->setCycleInterval(2.0);
    cycle->setStartTime(1.0);
    const struct
    {
        double t, looping, once;
    } cycles[] = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {2.0, 0.5, 0.5}, {2.5, 0.75, 0.75},
                  {3.0, 0.0, 1.0}, {3.5, 0.25, 1.0}, {10.0, 0.5, 1.0}};
    // The value is (t - 1) / 2, of which looping keeps the fraction: t = 10 gives 4.5 and so 0.5.
    // Before the start time it is held at 0 even when looping, and without looping it stays at 1
    // once the interval is over.
    for (const auto& c : cycles)
    {
        cycle->setLoop(true);
        EXPECT_NEAR(valueAt(cycle.get(), c.t), c.looping, 1e-12) << "looping at " << c.t;
        cycle->setLoop(false);
        EXPECT_NEAR(valueAt(cycle.get(), c.t), c.once, 1e-12) << "once at " << c.t;
    }
    // A cycle without length must not divide by zero. The time tried lies after the start, so it
    // is the interval that decides the value.
    cycle->setCycleInterval(0.0);
    EXPECT_EQ(valueAt(cycle.get(), 5.0), 0.0) << "no interval";

    // Steps are whole intervals since 0, added to the first number. At t = 1.5 there are 3 steps;
    // the range 2 to 4 has three numbers, so looping starts again at 2, while once stays at 4.
    osg::ref_ptr<CounterField> counter = new CounterField;
    counter->setInterval(0.5);
    counter->setFirst(2);
    counter->setLast(4);
    const struct
    {
        double t;
        int looping, once;
    } counts[] = {{-1.0, 2, 2}, {0.0, 2, 2}, {0.49, 2, 2}, {0.5, 3, 3}, {1.0, 4, 4}, {1.5, 2, 4}, {2.0, 3, 4}};
    // The row with t = -1 shows that a time before 0 gives the first number in both modes and does
    // not count backwards.
    for (const auto& c : counts)
    {
        counter->setLoop(true);
        EXPECT_EQ(valueAt(counter.get(), c.t), c.looping) << "looping at " << c.t;
        counter->setLoop(false);
        EXPECT_EQ(valueAt(counter.get(), c.t), c.once) << "once at " << c.t;
    }
}

TEST(KindValues, GlobalAndLocalTime)
{
    // A time field of its own, so the manager's global time is left alone. Here the argument of
    // update() matters: it is the frame time the field follows.
    osg::ref_ptr<ElapsedTime> global = new ElapsedTime;
    global->update(5.0);
    EXPECT_EQ(global->getValue(), 5.0) << "the frame time itself";
    global->update(6.0);
    EXPECT_EQ(global->getValue(), 6.0);
    global->setSpeed(0.5);
    // After its first frame the field adds the step between frames times the speed: 6 + (8 - 6) *
    // 0.5 = 7. A new speed acts on the steps to come and does not rescale the time already gone.
    global->update(8.0);
    EXPECT_EQ(global->getValue(), 7.0) << "two seconds at half speed";
    global->setPaused(true);
    global->update(9.0);
    EXPECT_EQ(global->getValue(), 7.0) << "paused";
    global->setPaused(false);
    global->setReset(true);
    // The reset shows at once, before any update.
    EXPECT_EQ(global->getValue(), 0.0) << "reset";
    global->update(10.0);
    EXPECT_EQ(global->getValue(), 0.0) << "the first frame after a reset starts it again";
    // Measured from the frame at 10, where the time started again: (11 - 10) * 0.5 = 0.5. The
    // paused frames and the time before the reset play no part.
    global->update(11.0);
    EXPECT_EQ(global->getValue(), 0.5) << "from 0 again at half speed";
    global->update(4.0);
    EXPECT_EQ(global->getValue(), 0.5) << "a frame time going back is not followed";

    // Local time runs from the first input it sees and not from the input's own zero: 10 gives 0,
    // 11 gives 1 * 2 = 2, and 13 gives 2 + 2 * 2 = 6.
    osg::ref_ptr<LocalTime> local = new LocalTime;
    local->setSpeed(2.0);
    const struct
    {
        double input, expected;
    } steps[] = {{10.0, 0.0}, {11.0, 2.0}, {13.0, 6.0}};
    // The field remembers the input before, so these rows belong together in this order.
    for (const auto& c : steps)
        EXPECT_EQ(valueAt(local.get(), c.input), c.expected) << "local time at " << c.input;
    local->setPaused(true);
    EXPECT_EQ(valueAt(local.get(), 14.0), 6.0) << "paused";
    local->setPaused(false);
    local->setReset(true);
    // The input has not moved since the paused step; the reset takes it as the new start, from
    // which 15.5 gives 1.5 * 2 = 3.
    EXPECT_EQ(valueAt(local.get(), 14.0), 0.0) << "reset";
    EXPECT_EQ(valueAt(local.get(), 15.5), 3.0) << "from 0 again";
}

TEST(KindValues, ScalarMath)
{
    osg::ref_ptr<ScaleOffsetField> scaleOffset = new ScaleOffsetField;
    scaleOffset->setScale(3.0);
    scaleOffset->setOffset(-1.0);
    EXPECT_EQ(valueAt(scaleOffset.get(), 2.0), 5.0);
    EXPECT_EQ(valueAt(scaleOffset.get(), -1.0), -4.0);

    osg::ref_ptr<ClampField> clamp = new ClampField;
    // Range 0 to 1 by default, both ends included. A value inside comes back untouched, so even
    // 0.3 can be compared exactly.
    const double clamps[][2] = {{-0.5, 0.0}, {0.3, 0.3}, {1.0, 1.0}, {7.0, 1.0}};
    for (const auto& c : clamps)
        EXPECT_EQ(valueAt(clamp.get(), c[0]), c[1]) << "clamp of " << c[0];

    osg::ref_ptr<StepField> step = new StepField;
    step->setEdge(0.5);
    EXPECT_EQ(valueAt(step.get(), 0.49), 0.0);
    // The edge itself belongs to the upper side; the threshold below follows the same rule at its
    // default of 0.5.
    EXPECT_EQ(valueAt(step.get(), 0.5), 1.0);

    osg::ref_ptr<ThresholdField> threshold = new ThresholdField;
    EXPECT_TRUE(valueAt(threshold.get(), 0.5));
    EXPECT_FALSE(valueAt(threshold.get(), 0.4));
    threshold->setInvert(true);
    EXPECT_TRUE(valueAt(threshold.get(), 0.4));

    osg::ref_ptr<ModuloField> modulo = new ModuloField;
    modulo->setPeriod(2.0);
    // The result lies from 0 up to but not including the period: -0.5 gives 1.5, where fmod()
    // would keep the sign and give -0.5.
    const double modulos[][2] = {{5.0, 1.0}, {-0.5, 1.5}, {4.0, 0.0}, {1.25, 1.25}};
    for (const auto& c : modulos)
        EXPECT_EQ(valueAt(modulo.get(), c[0]), c[1]) << "modulo of " << c[0];
}

TEST(KindValues, Expression)
{
    osg::ref_ptr<ExpressionField> expression = new ExpressionField;
    EXPECT_EQ(valueAt(expression.get(), 4.0), 4.0) << "x by default";
    const struct
    {
        const char* text;
        double x, expected;
    } cases[] = {{"2*x+1", 3.0, 7.0},      {"x^2", -3.0, 9.0},          {"sin(x)", 0.0, 0.0},
                 {"max(x, 2)", 1.0, 2.0}, {"x < 1 ? 10 : 20", 0.5, 10.0}, {"x < 1 ? 10 : 20", 1.5, 20.0}};
    // The error is checked before the value, because a text that does not parse also gives a
    // number, 0, and x^2 at -3 shows that the sign belongs to x and is squared with it.
    for (const auto& c : cases)
    {
        expression->setExpression(c.text);
        EXPECT_EQ(expression->getError(), "") << c.text;
        EXPECT_NEAR(valueAt(expression.get(), c.x), c.expected, 1e-12) << c.text << " at " << c.x;
    }

    // Unclosed brackets, an unknown name, no text and a missing argument must each leave a message
    // and a field that can still be updated.
    for (const char* broken : {"2*(x", "y+1", "", "sin("})
    {
        expression->setExpression(broken);
        EXPECT_NE(expression->getError(), "") << "\"" << broken << "\" is told";
        EXPECT_EQ(valueAt(expression.get(), 3.0), 0.0) << "\"" << broken << "\" gives 0";
    }
    expression->setExpression("x/2");
    EXPECT_EQ(expression->getError(), "") << "a working expression clears the error";
    EXPECT_EQ(valueAt(expression.get(), 3.0), 1.5);

    // The parsed expression reads x from a variable of its field. A copy that shared it with the
    // original would work on the original's x; here 8 / 2 = 4 and 2 / 2 = 1 show two separate
    // variables.
    osg::ref_ptr<ExpressionField> copy = static_cast<ExpressionField*>(expression->clone(osg::CopyOp()));
    EXPECT_EQ(valueAt(copy.get(), 8.0), 4.0) << "a copy evaluates with its own x";
    EXPECT_EQ(valueAt(expression.get(), 2.0), 1.0);
}

TEST(KindValues, Interpolators)
{
    osg::ref_ptr<ScalarInterpolator> scalar = new ScalarInterpolator;
    scalar->setKeys("0 0.5 1");
    scalar->setKeyValues("0, 10, 0");
    EXPECT_EQ(scalar->getError(), "");
    // Between keys the value is blended in proportion; before the first and after the last key the
    // end value is held.
    const double scalars[][2] = {{-1.0, 0.0}, {0.0, 0.0}, {0.25, 5.0}, {0.5, 10.0}, {0.75, 5.0}, {1.0, 0.0}, {2.0, 0.0}};
    for (const auto& c : scalars)
        EXPECT_NEAR(valueAt(scalar.get(), c[0]), c[1], 1e-12) << "scalar at " << c[0];

    osg::ref_ptr<Vec3Interpolator> position = new Vec3Interpolator;
    position->setKeys("0 1");
    position->setKeyValues("0 0 0; 2 4 -6");
    EXPECT_EQ(valueAt(position.get(), 0.5), osg::Vec3f(1.0f, 2.0f, -3.0f));
    EXPECT_EQ(valueAt(position.get(), 1.5), osg::Vec3f(2.0f, 4.0f, -6.0f));

    // All four components are blended alike, alpha included: a quarter of the way from 1 to 0 is
    // 0.75.
    osg::ref_ptr<Vec4Interpolator> colour = new Vec4Interpolator;
    colour->setKeys("0 1");
    colour->setKeyValues("1 0 0 1, 0 0 1 0");
    EXPECT_EQ(valueAt(colour.get(), 0.25), osg::Vec4f(0.75f, 0.0f, 0.25f, 0.75f));

    osg::ref_ptr<RotationInterpolator> rotation = new RotationInterpolator;
    // Each rotation value is four numbers, an axis followed by an angle in radians. Half way is an
    // angle of π/4, and a quaternion holds the half angle: sin(π/8) = 0.3827 and cos(π/8) =
    // 0.9239.
    rotation->setKeys("0 1");
    rotation->setKeyValues("0 0 1 0; 0 0 1 1.5707963267948966");
    // half way from no turn to a quarter turn about z: an eighth turn
    expectQuat(valueAt(rotation.get(), 0.5), 0.0, 0.0, 0.38268343236508977, 0.92387953251128674, "slerp");
    expectQuat(valueAt(rotation.get(), 1.0), 0.0, 0.0, 0.70710678118654752, 0.70710678118654752, "last key");

    // a few keys are searched one after another, many by halves: both
    // blend between the right keys, and at a key given twice take the
    // second value
    const struct
    {
        const char* keys;
        const char* values;
        double fraction;
        double value;
    } searches[] = {
        {"0 1 1 2", "0 10 20 30", 0.5, 5.0},
        {"0 1 1 2", "0 10 20 30", 1.0, 20.0},
        {"0 1 1 2", "0 10 20 30", 1.5, 25.0},
        {"0 1 2 3 4 5 5 6 7 8 9 10", "0 1 2 3 4 5 60 70 80 90 100 110", 5.0, 60.0},
        {"0 1 2 3 4 5 5 6 7 8 9 10", "0 1 2 3 4 5 60 70 80 90 100 110", 5.5, 65.0},
        {"0 1 2 3 4 5 6 7 8 9 10 11 12", "0 1 4 9 16 25 36 49 64 81 100 121 144", 3.5, 12.5},
        {"0 1 2 3 4 5 6 7 8 9 10 11 12", "0 1 4 9 16 25 36 49 64 81 100 121 144", 7.0, 49.0},
        {"0 1 2 3 4 5 6 7 8 9 10 11 12", "0 1 4 9 16 25 36 49 64 81 100 121 144", 11.75, 138.25},
    };
    // In the table of squares, 3.5 lies between 9 and 16 and gives 12.5, and 11.75 gives 121 +
    // 0.75 * 23 = 138.25. With key 5 given twice, 5 gives 60 and 5.5 is blended between 60 and 70;
    // picking the first of the two keys would give 5.
    for (const auto& c : searches)
    {
        // Between these two calls the new keys stand beside the values of the row before, often of
        // another count. The setters accept that, and the error is looked at when both are in
        // place.
        scalar->setKeys(c.keys);
        scalar->setKeyValues(c.values);
        ASSERT_EQ(scalar->getError(), "") << c.keys;
        EXPECT_EQ(valueAt(scalar.get(), c.fraction), c.value) << c.keys << " at " << c.fraction;
    }

    const struct
    {
        const char* keys;
        const char* values;
        const char* error;
    } faults[] = {{"0 1", "1 2 3", "2 keys but 3 key values"},
                  {"1 0", "1 2", "Keys: the keys must not decrease"},
                  {"0 x", "1 2", "Keys: not a list of numbers"}};
    // A fault in either list makes the field give 0 instead of a blend of what could be read. The
    // messages are compared word for word, so a change in their wording has to be made here too.
    for (const auto& c : faults)
    {
        scalar->setKeys(c.keys);
        scalar->setKeyValues(c.values);
        EXPECT_EQ(scalar->getError(), c.error) << c.keys << " / " << c.values;
        EXPECT_EQ(valueAt(scalar.get(), 0.5), 0.0) << c.keys << " / " << c.values;
    }
    // The keys from before are still fine; four numbers cannot be split into groups of three.
    position->setKeyValues("1 2 3 4");
    EXPECT_EQ(position->getError(), "KeyValues: 4 numbers are not values of 3");
}

TEST(KindValues, RotationsAndMatrices)
{
    // The axis is z by default. A quarter turn is stored with its half angle, so z and w are both
    // sin 45° = 0.7071; the half turn about x below gives x = 1 and w = 0.
    osg::ref_ptr<AxisAngleRotation> axisAngle = new AxisAngleRotation;
    expectQuat(valueAt(axisAngle.get(), pi / 2), 0.0, 0.0, 0.70710678118654752, 0.70710678118654752, "about z");
    axisAngle->setAxis(osg::Vec3f(1.0f, 0.0f, 0.0f));
    expectQuat(valueAt(axisAngle.get(), pi), 1.0, 0.0, 0.0, 0.0, "half turn about x");

    // The three numbers are heading about z, pitch about x and roll about y, in radians. Turning
    // one at a time shows which number belongs to which axis.
    osg::ref_ptr<HeadingPitchRollRotation> hpr = new HeadingPitchRollRotation;
    expectQuat(valueAt(hpr.get(), osg::Vec3f(pi / 2, 0.0f, 0.0f)), 0.0, 0.0, 0.70710678, 0.70710678, "heading");
    expectQuat(valueAt(hpr.get(), osg::Vec3f(0.0f, pi / 2, 0.0f)), 0.70710678, 0.0, 0.0, 0.70710678, "pitch");
    expectQuat(valueAt(hpr.get(), osg::Vec3f(0.0f, 0.0f, pi / 2)), 0.0, 0.70710678, 0.0, 0.70710678, "roll");
    // roll first, then pitch: the nose (y) pitched up ends up along z
    osg::Vec3d nose = osg::Vec3d(0.0, 1.0, 0.0) * osg::Matrixd::rotate(valueAt(hpr.get(), osg::Vec3f(pi / 2, pi / 2, 0.0f)));
    EXPECT_NEAR(nose.z(), 1.0, 1e-6) << "heading does not move a nose pointing up";

    osg::ref_ptr<TranslationMatrix> translation = new TranslationMatrix;
    osg::Matrixd moved = valueAt(translation.get(), osg::Vec3d(1.0, 2.0, 3.0));
    EXPECT_EQ(moved.getTrans(), osg::Vec3d(1.0, 2.0, 3.0));

    osg::ref_ptr<RotationMatrix> turn = new RotationMatrix;
    osg::Quat quarter(pi / 2, osg::Vec3d(0.0, 0.0, 1.0));
    osg::Vec3d turned = osg::Vec3d(1.0, 0.0, 0.0) * valueAt(turn.get(), quarter);
    EXPECT_NEAR(turned.x(), 0.0, 1e-9);
    EXPECT_NEAR(turned.y(), 1.0, 1e-9);
    // The centre is taken off, the rest turned, and the centre put back: (2, 0, 0) becomes (1, 0,
    // 0), then (0, 1, 0), then (1, 1, 0).
    turn->setCenter(osg::Vec3d(1.0, 0.0, 0.0));
    osg::Vec3d aboutCenter = osg::Vec3d(2.0, 0.0, 0.0) * valueAt(turn.get(), quarter);
    EXPECT_NEAR(aboutCenter.x(), 1.0, 1e-9) << "turned about (1, 0, 0)";
    EXPECT_NEAR(aboutCenter.y(), 1.0, 1e-9);

    osg::ref_ptr<ScaleMatrix> scale = new ScaleMatrix;
    EXPECT_TRUE(valueAt(scale.get(), osg::Vec3d(1.0, 1.0, 1.0)).isIdentity());
    osg::Vec3d scaled = osg::Vec3d(1.0, 1.0, 1.0) * valueAt(scale.get(), osg::Vec3d(2.0, 3.0, 4.0));
    EXPECT_EQ(scaled, osg::Vec3d(2.0, 3.0, 4.0));
}

TEST(KindValues, SpreadsConversionsTextAndValues)
{
    osg::ref_ptr<SpreadVec3> spread3 = new SpreadVec3;
    EXPECT_EQ(valueAt(spread3.get(), 2.0), osg::Vec3f(2.0f, 0.0f, 0.0f)) << "along x by default";
    spread3->setOrigin(osg::Vec3f(1.0f, 1.0f, 1.0f));
    // The axis is used with its length and not normalized: 1 + 2 * 3 = 7 along z.
    spread3->setAxis(osg::Vec3f(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(valueAt(spread3.get(), 3.0), osg::Vec3f(1.0f, 1.0f, 7.0f));
    osg::ref_ptr<SpreadVec4> spread4 = new SpreadVec4;
    // By default the number goes to all four components alike, unlike the three-component kind,
    // which puts it along x.
    EXPECT_EQ(valueAt(spread4.get(), 0.5), osg::Vec4f(0.5f, 0.5f, 0.5f, 0.5f));

    osg::ref_ptr<DoubleToInt> toInt = new DoubleToInt;
    // This kind rounds down, so -0.5 gives -1, where a plain connection from double to int cuts
    // towards zero. Numbers beyond the range of an int are held at its limit.
    const double floors[][2] = {{2.7, 2.0}, {-0.5, -1.0}, {-3.0, -3.0}, {1e12, 2147483647.0}};
    for (const auto& c : floors)
        EXPECT_EQ(valueAt(toInt.get(), c[0]), static_cast<int>(c[1])) << "floor of " << c[0];
    // Converting a NaN straight to an int is undefined in C++, so the kind has to catch it; it
    // gives 0.
    EXPECT_EQ(valueAt(toInt.get(), std::numeric_limits<double>::quiet_NaN()), 0);
    osg::ref_ptr<IntToDouble> toDouble = new IntToDouble;
    EXPECT_EQ(valueAt(toDouble.get(), -3), -3.0);
    osg::ref_ptr<DoubleToFloat> toFloat = new DoubleToFloat;
    EXPECT_EQ(valueAt(toFloat.get(), 0.25), 0.25f);
    osg::ref_ptr<FloatToDouble> fromFloat = new FloatToDouble;
    EXPECT_EQ(valueAt(fromFloat.get(), 0.5f), 0.5);
    osg::ref_ptr<DoubleToBool> toBool = new DoubleToBool;
    EXPECT_FALSE(valueAt(toBool.get(), 0.0));
    // Anything but 0 is true. Going through an int first would cut -0.1 to 0 and give false.
    EXPECT_TRUE(valueAt(toBool.get(), -0.1));
    osg::ref_ptr<BoolToDouble> boolToDouble = new BoolToDouble;
    EXPECT_EQ(valueAt(boolToDouble.get(), true), 1.0);
    osg::ref_ptr<IntToBool> intToBool = new IntToBool;
    EXPECT_TRUE(valueAt(intToBool.get(), 7));
    osg::ref_ptr<BoolToInt> boolToInt = new BoolToInt;
    EXPECT_EQ(valueAt(boolToInt.get(), false), 0);

    // Two decimals by default. With none, 2.5 lies exactly half way and goes to the even number,
    // 2.
    osg::ref_ptr<TextField> text = new TextField;
    text->setPrefix("t=");
    text->setSuffix(" s");
    EXPECT_EQ(valueAt(text.get(), 1.234), "t=1.23 s");
    text->setPrecision(0);
    EXPECT_EQ(valueAt(text.get(), 2.5), "t=2 s");

    osg::ref_ptr<Vec3Field> constant = new Vec3Field;
    constant->setValue(osg::Vec3f(1.0f, 2.0f, 3.0f));
    // An update without an input must not replace the value that was set with some default.
    constant->update(0.0);
    EXPECT_EQ(constant->getValue(), osg::Vec3f(1.0f, 2.0f, 3.0f)) << "kept without an input";
    EXPECT_EQ(constant->getValueText(), "1 2 3");
}

TEST(KindValues, ConversionsOfConnections)
{
    // what a connection makes of a value given to a field of another type
    const struct
    {
        double given;
        int asInt;
        unsigned int asUnsigned;
        bool asBool;
    } numbers[] = {{2.7, 2, 2u, true}, {-2.7, -2, 0u, true}, {0.0, 0, 0u, false}, {1e20, 2147483647, 4294967295u, true}};
    // Converters work on untyped addresses, so the variables passed must be of exactly the two
    // types asked for. Numbers are cut towards zero and held in the range of the target: -2.7
    // gives -2 as an int and 0 as an unsigned, and 1e20 gives the largest of each.
    for (const auto& c : numbers)
    {
        int i = 0;
        unsigned int u = 0;
        bool b = false;
        findConverter(ValueType::of<double>(), ValueType::of<int>())(&c.given, &i);
        findConverter(ValueType::of<double>(), ValueType::of<unsigned int>())(&c.given, &u);
        findConverter(ValueType::of<double>(), ValueType::of<bool>())(&c.given, &b);
        EXPECT_EQ(i, c.asInt) << c.given;
        EXPECT_EQ(u, c.asUnsigned) << c.given;
        EXPECT_EQ(b, c.asBool) << c.given;
    }
    osg::Vec3f single(1.5f, -2.0f, 3.25f);
    osg::Vec3d precise;
    findConverter(ValueType::of<osg::Vec3f>(), ValueType::of<osg::Vec3d>())(&single, &precise);
    EXPECT_EQ(precise, osg::Vec3d(1.5, -2.0, 3.25));
    // Components are not scaled from 0..1 to 0..255: 1.0 becomes 1 and 0.5 is cut to 0, while 300
    // is held at 255 and -1 at 0.
    osg::Vec4f colour(1.0f, 0.5f, 300.0f, -1.0f);
    osg::Vec4ub bytes;
    findConverter(ValueType::of<osg::Vec4f>(), ValueType::of<osg::Vec4ub>())(&colour, &bytes);
    EXPECT_EQ(bytes, osg::Vec4ub(1, 0, 255, 0)) << "components truncated and held in range";
    osg::Quat quarter(pi / 2, osg::Vec3d(0.0, 0.0, 1.0));
    osg::Matrixd matrix;
    findConverter(ValueType::of<osg::Quat>(), ValueType::of<osg::Matrixd>())(&quarter, &matrix);
    osg::Vec3d turned = osg::Vec3d(1.0, 0.0, 0.0) * matrix;
    EXPECT_NEAR(turned.y(), 1.0, 1e-9) << "a rotation becomes its matrix";

    // Null is the answer for a pair that does not convert, so it has to be checked before calling.
    // No component is picked or filled in, no text is read as a number, and a matrix is not taken
    // apart into its rotation.
    EXPECT_EQ(findConverter(ValueType::of<osg::Vec3f>(), ValueType::of<double>()), nullptr);
    EXPECT_EQ(findConverter(ValueType::of<std::string>(), ValueType::of<double>()), nullptr);
    EXPECT_EQ(findConverter(ValueType::of<osg::Vec3f>(), ValueType::of<osg::Vec4f>()), nullptr);
    EXPECT_EQ(findConverter(ValueType::of<osg::Matrixd>(), ValueType::of<osg::Quat>()), nullptr);
}

TEST(KindValues, ValueTextReadsBack)
{
    const struct
    {
        const char* type;
        const char* text;
        // What toText() gives back, which need not be the text that was read: commas and
        // semicolons between numbers become single blanks, 0.1 as a float stays "0.1" without the
        // digits of its rounding error, and a string keeps its quotes as they are.
        const char* written;
    } cases[] = {{"double", "0.1", "0.1"},
                 {"float", "0.1", "0.1"},
                 {"int", "-7", "-7"},
                 {"bool", "1", "1"},
                 {"osg::Vec3f", "1, 2.5; -3", "1 2.5 -3"},
                 {"osg::Vec4ub", "255 0 12 1", "255 0 12 1"},
                 {"osg::Quat", "0 0 0 1", "0 0 0 1"},
                 {"std::string", "a b \"c\"", "a b \"c\""}};
    for (const auto& c : cases)
    {
        const ValueType* type = ValueType::find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // The type is known by name alone, so the storage is untyped and must be given back to the
        // same type's destroy(). The checks in between are EXPECTs, so a failing one does not skip
        // that.
        void* value = type->create();
        EXPECT_TRUE(type->fromText(c.text, value)) << c.type;
        EXPECT_EQ(type->toText(value), c.written) << c.type;
        type->destroy(value);
    }
    const ValueType* vec3 = ValueType::find("osg::Vec3");
    // The alias leads to the very same type object, which is what lets types be compared by
    // address.
    ASSERT_EQ(vec3, ValueType::of<osg::Vec3f>()) << "the layer's alias";
    osg::Vec3f kept(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(vec3->fromText("1 2", &kept)) << "too few numbers";
    // The first two numbers are good and differ from the value already there. Finding all three
    // components still at 1 shows that nothing is stored until the whole text has been read.
    EXPECT_FALSE(vec3->fromText("1 2 x", &kept)) << "not numbers";
    EXPECT_EQ(kept, osg::Vec3f(1.0f, 1.0f, 1.0f)) << "untouched";
}

// 10,000 fields in 1,000 chains of 10, each chain ending in a property
// field on an OSG object of its own, updated frame after frame; against
// hand-written C++ computing the same values and setting them straight on
// the same kind of objects, in the same run. Prints milliseconds per frame
// and the ratio, for a transform's position (a property reflected from
// OSG's serializers) and a material's colour for one face (a property
// declared by hand in the reflection layer).
#include "BenchStats.h"
#include "BenchTable.h"
#include <osgField/Interpolators.h>
#include <osgField/Manager.h>
#include <osgField/Oscillators.h>
#include <osgField/ScalarMath.h>
#include <osgField/SpreadFields.h>
#include <osgField/TimeFields.h>

#include <osg/Group>
#include <osg/Material>
#include <osg/PositionAttitudeTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <time.h>
#include <vector>

using namespace osgField;

namespace {

const int chains = 1000;
const int blocks = 40;
const int framesPerBlock = 10;
const double frameStep = 1.0 / 60.0;

/** The settings of chain i, shared by the fields and the hand-written loop. */
struct ChainSettings
{
    explicit ChainSettings(int i)
        : interval(2.0 + 0.001 * i), frequency(0.5 + 0.0001 * i), scale(1.0 + 0.01 * (i % 7)), offset(0.1 * (i % 3))
    {
    }
    double interval, frequency, scale, offset;
};

/** time → cycle → bump (0, 1, 0) → scale → clamp → sine → scale → modulo
 *  → scale → spread along z → `last` (the property field). */
void buildChain(Manager* manager, const ChainSettings& s, Field* last, bool colour)
{
    auto make = [manager](const char* kind) { return manager->createField(kind); };
    CycleField* cycle = static_cast<CycleField*>(make("Cycle"));
    cycle->setCycleInterval(s.interval);
    ScalarInterpolator* bump = static_cast<ScalarInterpolator*>(make("ScalarInterpolator"));
    bump->setKeys("0 0.5 1");
    bump->setKeyValues("0 1 0");
    ScaleOffsetField* scale1 = static_cast<ScaleOffsetField*>(make("ScaleOffset"));
    scale1->setScale(s.scale);
    scale1->setOffset(s.offset);
    ClampField* clamp = static_cast<ClampField*>(make("Clamp"));
    SineField* sine = static_cast<SineField*>(make("Sine"));
    sine->setFrequency(s.frequency);
    ScaleOffsetField* scale2 = static_cast<ScaleOffsetField*>(make("ScaleOffset"));
    scale2->setScale(3.0);
    ModuloField* modulo = static_cast<ModuloField*>(make("Modulo"));
    modulo->setPeriod(2.5);
    ScaleOffsetField* scale3 = static_cast<ScaleOffsetField*>(make("ScaleOffset"));
    scale3->setOffset(-1.0);
    Field* spread = make(colour ? "SpreadVec4" : "SpreadVec3");
    if (colour)
        static_cast<SpreadVec4*>(spread)->setAxis(osg::Vec4f(0.0f, 0.0f, 1.0f, 0.0f));
    else
        static_cast<SpreadVec3*>(spread)->setAxis(osg::Vec3f(0.0f, 0.0f, 1.0f));
    Field* order[] = {cycle, bump, scale1, clamp, sine, scale2, modulo, scale3, spread, last};
    order[0]->connectInput(manager->getGlobalTime());
    for (int k = 1; k < 10; ++k)
        order[k]->connectInput(order[k - 1]);
}

/** The same chain by hand, as a C++ programmer would write it. */
osg::Vec3f byHand(const ChainSettings& s, double time)
{
    double x = time > 0.0 ? std::fmod(time / s.interval, 1.0) : 0.0;
    x = x < 0.5 ? x * 2.0 : (1.0 - x) * 2.0;
    x = x * s.scale + s.offset;
    x = std::max(0.0, std::min(x, 1.0));
    x = std::sin(2.0 * osg::PI * s.frequency * x);
    x = x * 3.0;
    x = std::fmod(x, 2.5);
    if (x < 0.0)
        x += 2.5;
    x = x - 1.0;
    return osg::Vec3f(0.0f, 0.0f, static_cast<float>(x));
}

/** Milliseconds of CPU the calling thread has used: on a machine others
 *  share, the time the thread was kept waiting counts on neither side. */
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

/** CPU milliseconds per frame of one block of frames from `first` on. */
template<class F>
double block(F frame, int first)
{
    const double start = threadCpuMs();
    for (int f = first; f < first + framesPerBlock; ++f)
        frame(f * frameStep);
    return (threadCpuMs() - start) / framesPerBlock;
}

struct Result
{
    double fields, byHand;
    bool same;
};

/** Both ways for one kind of target: `bind` makes the property field of
 *  target i, `set` sets it by hand, `get` reads it back to compare. */
template<class Target, class Bind, class Set, class Get>
Result run(const char* what, bool colour, Bind bind, Set set, Get get)
{
    Manager* manager = Manager::instance();
    manager->clear();
    manager->getGlobalTime()->setReset(true);
    std::vector<osg::ref_ptr<Target>> fieldTargets, handTargets;
    std::vector<ChainSettings> settings;
    osg::ref_ptr<osg::Group> scene = new osg::Group;
    for (int i = 0; i < chains; ++i)
    {
        fieldTargets.push_back(new Target);
        handTargets.push_back(new Target);
        scene->addChild(new osg::Group);
        settings.emplace_back(i);
        Field* last = bind(manager, fieldTargets.back().get());
        buildChain(manager, settings.back(), last, colour);
    }
    std::printf("%s: %u fields\n", what, manager->getNumFields());

    // blocks of frames taken in turns, the median block of each side
    // counted: both sides meet the same load in turn, and neither is
    // flattered by its one luckiest block
    auto fields = [manager](double t) { manager->update(t); };
    auto hand = [&](double t) {
        for (int i = 0; i < chains; ++i)
            set(handTargets[i].get(), byHand(settings[i], t));
    };
    fields(0.0);
    hand(0.0);
    std::vector<double> fieldBlocks, handBlocks;
    for (int b = 0; b < blocks; ++b)
    {
        fieldBlocks.push_back(block(fields, 1 + b * framesPerBlock));
        handBlocks.push_back(block(hand, 1 + b * framesPerBlock));
    }
    Result result{bench::median(fieldBlocks), bench::median(handBlocks), true};
    // both ended at the same time: the same values must be in the objects
    for (int i = 0; i < chains; ++i)
        if ((get(fieldTargets[i].get()) - get(handTargets[i].get())).length() > 1e-4)
            result.same = false;
    manager->clear();
    if (!result.same)
    {
        // a ratio of two different computations means nothing
        std::printf("%s: the fields and the hand-written code set different values\n", what);
        return result;
    }
    bench::row(std::string("field update, ") + what + " / by hand", result.fields, result.byHand, "ms", "<= 2.0", 3);
    std::printf("  fields     %8.3f ms per frame\n  by hand    %8.3f ms per frame\n  ratio      %8.2f x%s\n",
                result.fields, result.byHand, result.fields / result.byHand,
                result.same ? "" : "   (the values differ!)");
    return result;
}

} // namespace

int main()
{
    const Result position = run<osg::PositionAttitudeTransform>(
        "transform Position (serializer property)", false,
        [](Manager* m, osg::PositionAttitudeTransform* t) { return m->createProperty(t, "Position", -1); },
        [](osg::PositionAttitudeTransform* t, const osg::Vec3f& v) { t->setPosition(osg::Vec3d(v)); },
        [](osg::PositionAttitudeTransform* t) { return osg::Vec3d(t->getPosition()); });
    const Result diffuse = run<osg::Material>(
        "material Diffuse FRONT (hand-declared property)", true,
        [](Manager* m, osg::Material* t) { return m->createProperty(t, "Diffuse", osg::Material::FRONT); },
        [](osg::Material* t, const osg::Vec3f& v) { t->setDiffuse(osg::Material::FRONT, osg::Vec4f(v, 0.0f)); },
        [](osg::Material* t) {             const osg::Vec4f& c = t->getDiffuse(osg::Material::FRONT);
            return osg::Vec3d(c.x(), c.y(), c.z()); });
    return position.same && diffuse.same ? 0 : 1;
}

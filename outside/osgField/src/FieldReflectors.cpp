// The field classes as reflected types, so a chosen field shows in the
// inspector with its types, its value, its input and outputs and its
// settings, the settings can be edited there, and the fields file can
// write and read them by name.

#include <osgField/ConversionFields.h>
#include <osgField/ElapsedTime.h>
#include <osgField/ExpressionField.h>
#include <osgField/Field.h>
#include <osgField/Interpolators.h>
#include <osgField/MatrixFields.h>
#include <osgField/Oscillators.h>
#include <osgField/PropertyField.h>
#include <osgField/RotationFields.h>
#include <osgField/ScalarMath.h>
#include <osgField/SpreadFields.h>
#include <osgField/TextField.h>
#include <osgField/TimeFields.h>
#include <osgField/ValueField.h>

#include <osgIntrospection/ClassReflector.h>

#include <mutex>
#include <string>

using osgIntrospection::ClassReflector;

namespace osgField {

namespace {

// Starts the declaration of a field class; the caller chains the properties onto the result. The
// name is passed without the namespace: "LocalTime" is declared as "osgField::LocalTime". The base
// must be named, since settingsOf in the fields file takes settings only from types that derive
// from osgField::Field.
template<class F>
ClassReflector<F> reflect(const std::string& className)
{
    ClassReflector<F> reflector("osgField::" + className);
    reflector.base("osgField::Field");
    return reflector;
}

/** A computing field: the operand it uses when it has no input, first. */
template<class F>
ClassReflector<F> reflectFilter(const std::string& className)
{
    ClassReflector<F> reflector = reflect<F>(className);
    // With both a getter and a setter the operand counts as a setting, so it is saved along with
    // the others if its type is a value type.
    reflector.property("Operand", &F::getOperand, &F::setOperand);
    return reflector;
}

// The class name comes from ValueFieldNames and not from the caller, so a further value type needs
// its name there before it can be declared here. A value field goes through reflect and has a
// Value in place of an Operand.
template<class T>
void reflectValueField()
{
    typedef ValueField<T> F;
    reflect<F>(ValueFieldNames<T>::className()).property("Value", &F::getValue, &F::setValue);
}

// The wave classes share one set of property names, so each of them must have all eight of these
// accessors to compile.
template<class F>
void reflectOscillator(const std::string& className)
{
    reflectFilter<F>(className)
        .property("Amplitude", &F::getAmplitude, &F::setAmplitude)
        .property("Frequency", &F::getFrequency, &F::setFrequency)
        .property("Phase", &F::getPhase, &F::setPhase)
        .property("Offset", &F::getOffset, &F::setOffset);
}

// Error has a getter alone: the inspector can show it, but it is no setting and does not go into
// the fields file.
template<class F>
void reflectInterpolator(const std::string& className)
{
    reflectFilter<F>(className)
        .property("Keys", &F::getKeys, &F::setKeys)
        .property("KeyValues", &F::getKeyValues, &F::setKeyValues)
        .property("Error", &F::getError);
}

// Origin and Axis are settings beside the operand, and their types follow from the accessors of
// the class given.
template<class F>
void reflectSpread(const std::string& className)
{
    reflectFilter<F>(className).property("Origin", &F::getOrigin, &F::setOrigin).property("Axis", &F::getAxis,
                                                                                        &F::setAxis);
}

} // namespace

/** Declares the field classes' reflection once per run. */
void declareFieldReflectors()
{
    // OSG's classes first: reading them runs the declarations left for
    // then, these among them, which must not meet themselves half done
    osgIntrospection::Reflection::initialize();
    // The flag makes repeated calls cheap and lets a second thread wait until the first has
    // declared everything. Calling call_once again with the same flag from inside the lambda would
    // never return, which is why the initialization above has to be finished before this point.
    static std::once_flag declared;
    std::call_once(declared, [] {
        // These properties have getters only, so the inspector shows them and cannot change them.
        // They are common to all field classes, which reach them through their base. Output is the
        // value as text, so fields of different types can share one property.
        ClassReflector<Field>("osgField::Field")
            .base("osg::Object")
            .property("TypeName", &Field::getTypeName)
            .property("InputTypeName", &Field::getInputTypeName)
            .property("Output", &Field::getValueText)
            .property("Input", &Field::getInput)
            .arrayProperty("OutputFields", &Field::getNumOutputFields, &Field::getOutputField);
        // Getters only here too: object, property name and index are given to the constructor. The
        // fields file stores them in the property record and rebuilds the field from them, so it
        // finds no settings on this class.
        ClassReflector<PropertyField>("osgField::PropertyField")
            .base("osgField::Field")
            .property("Object", &PropertyField::getObject)
            .property("PropertyName", &PropertyField::getPropertyName)
            .property("Index", &PropertyField::getIndex)
            .property("PropertyTypeName", &PropertyField::getPropertyTypeName);
        // The global time is of this class, and its Speed and Paused are what the fields file
        // writes under id 0. Value has no setter and is not saved. There is no Operand, so the
        // class is declared directly and not through reflectFilter.
        ClassReflector<ElapsedTime>("osgField::ElapsedTime")
            .base("osgField::Field")
            .property("Value", &ElapsedTime::getValue)
            .property("Speed", &ElapsedTime::getSpeed, &ElapsedTime::setSpeed)
            .property("Paused", &ElapsedTime::getPaused, &ElapsedTime::setPaused)
            .property("Reset", &ElapsedTime::getReset, &ElapsedTime::setReset);

        // The name Reset has to stay spelled this way: settingsOf leaves out a property of exactly
        // this name, and under another name the action would be saved and run again on loading.
        reflectFilter<LocalTime>("LocalTime")
            .property("Speed", &LocalTime::getSpeed, &LocalTime::setSpeed)
            .property("Paused", &LocalTime::getPaused, &LocalTime::setPaused)
            .property("Reset", &LocalTime::getReset, &LocalTime::setReset);
        // The names given here are also the words in the set lines of a fields file. Renaming one
        // makes the lines of existing files fail with a message that the field has no such
        // setting.
        reflectFilter<CycleField>("CycleField")
            .property("CycleInterval", &CycleField::getCycleInterval, &CycleField::setCycleInterval)
            .property("Loop", &CycleField::getLoop, &CycleField::setLoop)
            .property("StartTime", &CycleField::getStartTime, &CycleField::setStartTime);
        // Interval, First, Last and Loop are independent set lines in a file and are applied one
        // at a time, in the order of the lines.
        reflectFilter<CounterField>("CounterField")
            .property("Interval", &CounterField::getInterval, &CounterField::setInterval)
            .property("First", &CounterField::getFirst, &CounterField::setFirst)
            .property("Last", &CounterField::getLast, &CounterField::setLast)
            .property("Loop", &CounterField::getLoop, &CounterField::setLoop);

        // The template argument and the text must name the same class, as nothing checks one
        // against the other. The text is what a type is looked up by.
        reflectOscillator<SineField>("SineField");
        reflectOscillator<TriangleField>("TriangleField");
        reflectOscillator<SquareField>("SquareField");
        reflectOscillator<SawtoothField>("SawtoothField");

        // Offset is declared here and for the oscillators as well; a name has to be unique only
        // within a class and its bases, because findSetting starts from the field's own type.
        reflectFilter<ScaleOffsetField>("ScaleOffsetField")
            .property("Scale", &ScaleOffsetField::getScale, &ScaleOffsetField::setScale)
            .property("Offset", &ScaleOffsetField::getOffset, &ScaleOffsetField::setOffset);
        reflectFilter<ClampField>("ClampField")
            .property("Min", &ClampField::getMin, &ClampField::setMin)
            .property("Max", &ClampField::getMax, &ClampField::setMax);
        reflectFilter<StepField>("StepField").property("Edge", &StepField::getEdge, &StepField::setEdge);
        reflectFilter<ThresholdField>("ThresholdField")
            .property("Threshold", &ThresholdField::getThreshold, &ThresholdField::setThreshold)
            .property("Invert", &ThresholdField::getInvert, &ThresholdField::setInvert);
        reflectFilter<ModuloField>("ModuloField").property("Period", &ModuloField::getPeriod, &ModuloField::setPeriod);
        // Expression is saved and read back as text, while Error can only be looked at.
        reflectFilter<ExpressionField>("ExpressionField")
            .property("Expression", &ExpressionField::getExpression, &ExpressionField::setExpression)
            .property("Error", &ExpressionField::getError);

        // All four take the same properties, though the type of the key values differs with the
        // class.
        reflectInterpolator<ScalarInterpolator>("ScalarInterpolator");
        reflectInterpolator<Vec3Interpolator>("Vec3Interpolator");
        reflectInterpolator<Vec4Interpolator>("Vec4Interpolator");
        reflectInterpolator<RotationInterpolator>("RotationInterpolator");

        reflectFilter<AxisAngleRotation>("AxisAngleRotation")
            .property("Axis", &AxisAngleRotation::getAxis, &AxisAngleRotation::setAxis);
        // No property follows, so the operand is the only one this class adds to those of Field.
        // The same holds for the translation and scale matrices and the conversions below.
        reflectFilter<HeadingPitchRollRotation>("HeadingPitchRollRotation");

        reflectFilter<TranslationMatrix>("TranslationMatrix");
        // Center is the one property that the matrix fields here have beyond their operand.
        reflectFilter<RotationMatrix>("RotationMatrix")
            .property("Center", &RotationMatrix::getCenter, &RotationMatrix::setCenter);
        reflectFilter<ScaleMatrix>("ScaleMatrix");

        reflectSpread<SpreadVec3>("SpreadVec3");
        reflectSpread<SpreadVec4>("SpreadVec4");

        reflectFilter<DoubleToInt>("DoubleToInt");
        reflectFilter<IntToDouble>("IntToDouble");
        reflectFilter<DoubleToFloat>("DoubleToFloat");
        reflectFilter<FloatToDouble>("FloatToDouble");
        reflectFilter<DoubleToBool>("DoubleToBool");
        reflectFilter<BoolToDouble>("BoolToDouble");
        reflectFilter<IntToBool>("IntToBool");
        reflectFilter<BoolToInt>("BoolToInt");

        // The settings of the text around the number and of its precision; texts with blanks or
        // line breaks survive the file because they are quoted there.
        reflectFilter<TextField>("TextField")
            .property("Prefix", &TextField::getPrefix, &TextField::setPrefix)
            .property("Suffix", &TextField::getSuffix, &TextField::setSuffix)
            .property("Precision", &TextField::getPrecision, &TextField::setPrecision);

        // One declaration for each of the ten value types. A value field whose type is missing
        // from this list would have no reflected Value and so nothing for the file to save.
        reflectValueField<bool>();
        reflectValueField<int>();
        reflectValueField<float>();
        reflectValueField<double>();
        reflectValueField<osg::Vec2f>();
        reflectValueField<osg::Vec3f>();
        reflectValueField<osg::Vec4f>();
        reflectValueField<osg::Quat>();
        reflectValueField<osg::Matrixd>();
        reflectValueField<std::string>();
    });
}

} // namespace osgField

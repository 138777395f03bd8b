/*
 * Holds the list of field kinds that can be looked up by index or name, each as a wrapper around a
 * named prototype. The single instance declares the reflectors and then fills the list with the
 * built-in kinds; further wrappers can be added, and one with a known name takes the old one's
 * place. Other queries go from a field back to its kind name, or list the value types that can be
 * connected to its input or output. These rest on the shared ValueType list and on canConvert.
 */
#include <osgField/ConversionFields.h>
#include <osgField/ExpressionField.h>
#include <osgField/Interpolators.h>
#include <osgField/MatrixFields.h>
#include <osgField/Oscillators.h>
#include <osgField/Registry.h>
#include <osgField/RotationFields.h>
#include <osgField/ScalarMath.h>
#include <osgField/SpreadFields.h>
#include <osgField/TextField.h>
#include <osgField/TimeFields.h>
#include <osgField/ValueField.h>

#include <osgIntrospection/Reflection.h>

namespace osgField {

void declareFieldReflectors();

namespace {

// The local reference keeps the new prototype's count above zero during the calls; otherwise a
// reference taken and dropped inside them would delete it.
FieldWrapper* kind(const char* name, Field* prototype)
{
    osg::ref_ptr<Field> keep = prototype;
    prototype->setName(name);
    return new FieldWrapper(name, prototype);
}

// The kind name comes from ValueFieldNames, so a value type needs an entry there before it can be
// registered here.
template<class T>
FieldWrapper* valueKind()
{
    return kind(ValueFieldNames<T>::kindName(), new ValueField<T>);
}

} // namespace

Registry* Registry::instance()
{
    // Built on the first call and shared by all later ones; the language makes this initialisation
    // run once even with several threads.
    static osg::ref_ptr<Registry> registry = new Registry;
    return registry.get();
}

Registry::Registry()
{
    declareFieldReflectors();
    addBuiltInKinds();
}

Registry::~Registry() = default;

// The order of these calls sets the indices that getFieldWrapper uses, so inserting a line in the
// middle shifts the ones after it.
void Registry::addBuiltInKinds()
{
    addFieldWrapper(kind("LocalTime", new LocalTime));
    addFieldWrapper(kind("Cycle", new CycleField));
    addFieldWrapper(kind("Counter", new CounterField));

    addFieldWrapper(kind("Sine", new SineField));
    addFieldWrapper(kind("Triangle", new TriangleField));
    addFieldWrapper(kind("Square", new SquareField));
    addFieldWrapper(kind("Sawtooth", new SawtoothField));

    addFieldWrapper(kind("ScaleOffset", new ScaleOffsetField));
    addFieldWrapper(kind("Clamp", new ClampField));
    addFieldWrapper(kind("Step", new StepField));
    addFieldWrapper(kind("Threshold", new ThresholdField));
    addFieldWrapper(kind("Modulo", new ModuloField));
    addFieldWrapper(kind("Expression", new ExpressionField));

    addFieldWrapper(kind("ScalarInterpolator", new ScalarInterpolator));
    addFieldWrapper(kind("Vec3Interpolator", new Vec3Interpolator));
    addFieldWrapper(kind("Vec4Interpolator", new Vec4Interpolator));
    addFieldWrapper(kind("RotationInterpolator", new RotationInterpolator));

    addFieldWrapper(kind("AxisAngleRotation", new AxisAngleRotation));
    addFieldWrapper(kind("HeadingPitchRoll", new HeadingPitchRollRotation));

    addFieldWrapper(kind("TranslationMatrix", new TranslationMatrix));
    addFieldWrapper(kind("RotationMatrix", new RotationMatrix));
    addFieldWrapper(kind("ScaleMatrix", new ScaleMatrix));

    addFieldWrapper(kind("SpreadVec3", new SpreadVec3));
    addFieldWrapper(kind("SpreadVec4", new SpreadVec4));

    addFieldWrapper(kind("DoubleToInt", new DoubleToInt));
    addFieldWrapper(kind("IntToDouble", new IntToDouble));
    addFieldWrapper(kind("DoubleToFloat", new DoubleToFloat));
    addFieldWrapper(kind("FloatToDouble", new FloatToDouble));
    addFieldWrapper(kind("DoubleToBool", new DoubleToBool));
    addFieldWrapper(kind("BoolToDouble", new BoolToDouble));
    addFieldWrapper(kind("IntToBool", new IntToBool));
    addFieldWrapper(kind("BoolToInt", new BoolToInt));

    addFieldWrapper(kind("Text", new TextField));

    addFieldWrapper(valueKind<bool>());
    addFieldWrapper(valueKind<int>());
    addFieldWrapper(valueKind<float>());
    addFieldWrapper(valueKind<double>());
    addFieldWrapper(valueKind<osg::Vec2f>());
    addFieldWrapper(valueKind<osg::Vec3f>());
    addFieldWrapper(valueKind<osg::Vec4f>());
    addFieldWrapper(valueKind<osg::Quat>());
    addFieldWrapper(valueKind<osg::Matrixd>());
    addFieldWrapper(valueKind<std::string>());
}

FieldWrapper* Registry::getFieldWrapper(unsigned int index) const
{
    // An index past the end gives null, so callers can count up until they get it.
    return index < _wrappers.size() ? _wrappers[index].get() : nullptr;
}

FieldWrapper* Registry::findFieldWrapper(const std::string& name) const
{
    for (const auto& wrapper : _wrappers)
        if (wrapper->getName() == name)
            return wrapper.get();
    return nullptr;
}

// Names stay unique in the list. Adding a second "Sine" puts the new wrapper in the old one's
// slot, so the other indices and the total do not change.
void Registry::addFieldWrapper(FieldWrapper* wrapper)
{
    if (!wrapper)
        return;
    // Holds a wrapper that arrives with a count of zero until the list has its own reference, and
    // frees it if adding fails.
    osg::ref_ptr<FieldWrapper> keep = wrapper;
    for (auto& existing : _wrappers)
        if (existing->getName() == wrapper->getName())
        {
            existing = wrapper;
            return;
        }
    _wrappers.push_back(wrapper);
}

// Finds the kind by class, not by the field's own name, which a user may have changed. An empty
// string means null or no matching prototype.
std::string Registry::getKindName(const Field* field) const
{
    if (!field)
        return std::string();
    // isSameKindAs is usually a dynamic_cast in OSG and also accepts derived classes, so the class
    // names must match as well. Otherwise a derived field could be given its base's kind name.
    for (const auto& wrapper : _wrappers)
        if (wrapper->getProtoType() && wrapper->getProtoType()->isSameKindAs(field) &&
            std::string(wrapper->getProtoType()->className()) == field->className())
            return wrapper->getName();
    return std::string();
}

std::vector<std::string> Registry::getTypeNames() const
{
    std::vector<std::string> names;
    for (const ValueType* type : ValueType::getTypes())
        names.push_back(type->getName());
    return names;
}

// The field's own input type comes first, followed by the types that convert into it; a field
// without an input type gives an empty list. The test in the loop keeps the own type from
// appearing twice.
std::vector<std::string> Registry::getInputTypeNames(const Field* field) const
{
    std::vector<std::string> names;
    if (!field || !field->getInputType())
        return names;
    const ValueType* input = field->getInputType();
    names.push_back(input->getName());
    for (const ValueType* type : ValueType::getTypes())
        if (type != input && canConvert(type, input))
            names.push_back(type->getName());
    return names;
}

std::vector<std::string> Registry::getOutputTypeNames(const Field* field) const
{
    std::vector<std::string> names;
    if (!field || !field->getOutputType())
        return names;
    const ValueType* output = field->getOutputType();
    names.push_back(output->getName());
    // The direction is the reverse of the input case: here the field's type is the one converted
    // from.
    for (const ValueType* type : ValueType::getTypes())
        if (type != output && canConvert(output, type))
            names.push_back(type->getName());
    return names;
}

bool Registry::isPropertyType(const std::string& typeName) const
{
    // A name that reflection does not know gives an undefined type, for which forReflectedType
    // returns null.
    return ValueType::forReflectedType(osgIntrospection::Reflection::getType(typeName)) != nullptr;
}

} // namespace osgField

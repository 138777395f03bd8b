// The field classes as reflected types, so a chosen field shows in the
// inspector with its value type, its input, its outputs and its settings,
// and the settings can be edited there.

#include <osgField/ComposeField.h>
#include <osgField/ElapsedTime.h>
#include <osgField/Field.h>
#include <osgField/ModuloField.h>
#include <osgField/OffsetField.h>
#include <osgField/PropertyField.h>
#include <osgField/RotationField.h>
#include <osgField/RotationMatrixField.h>
#include <osgField/ScaleField.h>
#include <osgField/SineField.h>
#include <osgField/TextField.h>
#include <osgField/TranslationMatrixField.h>
#include <osgField/ValueField.h>

#include <osgIntrospection/ClassReflector.h>

#include <mutex>
#include <string>

using osgIntrospection::ClassReflector;

namespace osgField {

namespace {

template<class T>
void reflectValueField()
{
    typedef ValueField<T> F;
    ClassReflector<F>(std::string("osgField::") + ValueTraits<T>::className())
        .base("osgField::Field")
        .property("Value", &F::getValue, &F::setValue);
}

/** An operator's result (read-only) and, with no input, the operand it uses. */
template<class F>
ClassReflector<F> reflectOperator(const std::string& name)
{
    ClassReflector<F> reflector("osgField::" + name);
    reflector.base("osgField::Field").property("Value", &F::getValue).property("Operand", &F::getOperand,
                                                                               &F::setOperand);
    return reflector;
}

template<class V>
void reflectCompose()
{
    typedef ComposeField<V> F;
    reflectOperator<F>("ComposeVec" + std::to_string(V::num_components) + "Field")
        .property("Vector", &F::getVector, &F::setVector)
        .property("Component", &F::getComponent, &F::setComponent);
}

} // namespace

/** Declares the field classes' reflection once per run (zel's ReflectorManager calls it). */
void declareFieldReflectors()
{
    static std::once_flag declared;
    std::call_once(declared, [] {
        ClassReflector<Field>("osgField::Field")
            .base("osg::Object")
            .property("TypeName", &Field::getTypeName)
            .property("InputTypeName", &Field::getInputTypeName)
            .property("Input", &Field::getInput)
            .arrayProperty("OutputFields", &Field::getNumOutputFields, &Field::getOutputField);
        ClassReflector<PropertyField>("osgField::PropertyField")
            .base("osgField::Field")
            .property("Object", &PropertyField::getObject)
            .property("PropertyName", &PropertyField::getPropertyName)
            .property("Index", &PropertyField::getIndex);
        ClassReflector<ElapsedTime>("osgField::ElapsedTime")
            .base("osgField::Field")
            .property("Value", &ElapsedTime::getValue);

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

        reflectOperator<SineField>("SineField")
            .property("Amplitude", &SineField::getAmplitude, &SineField::setAmplitude)
            .property("Frequency", &SineField::getFrequency, &SineField::setFrequency)
            .property("Phase", &SineField::getPhase, &SineField::setPhase)
            .property("Offset", &SineField::getOffset, &SineField::setOffset);
        reflectOperator<ScaleField>("ScaleField").property("Factor", &ScaleField::getFactor, &ScaleField::setFactor);
        reflectOperator<OffsetField>("OffsetField")
            .property("Offset", &OffsetField::getOffset, &OffsetField::setOffset);
        reflectOperator<ModuloField>("ModuloField")
            .property("Period", &ModuloField::getPeriod, &ModuloField::setPeriod);
        reflectCompose<osg::Vec2f>();
        reflectCompose<osg::Vec3f>();
        reflectCompose<osg::Vec4f>();
        reflectOperator<RotationField>("RotationField")
            .property("Axis", &RotationField::getAxis, &RotationField::setAxis);
        reflectOperator<RotationMatrixField>("RotationMatrixField")
            .property("Axis", &RotationMatrixField::getAxis, &RotationMatrixField::setAxis)
            .property("Position", &RotationMatrixField::getPosition, &RotationMatrixField::setPosition);
        reflectOperator<TranslationMatrixField>("TranslationMatrixField");
        reflectOperator<TextField>("TextField")
            .property("Prefix", &TextField::getPrefix, &TextField::setPrefix)
            .property("Suffix", &TextField::getSuffix, &TextField::setSuffix)
            .property("Precision", &TextField::getPrecision, &TextField::setPrecision);
    });
}

} // namespace osgField

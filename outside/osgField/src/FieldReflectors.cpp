// The field classes as reflected types, so a chosen field shows in the
// inspector with its value type, its input and its outputs.

#include <osgField/ElapsedTime.h>
#include <osgField/Field.h>
#include <osgField/PropertyField.h>

#include <osgIntrospection/ClassReflector.h>

#include <mutex>

using osgIntrospection::ClassReflector;

namespace osgField {

/** Declares the field classes' reflection once per run (zel's ReflectorManager calls it). */
void declareFieldReflectors()
{
    static std::once_flag declared;
    std::call_once(declared, [] {
        ClassReflector<Field>("osgField::Field")
            .base("osg::Object")
            .property("TypeName", &Field::getTypeName)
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
    });
}

} // namespace osgField

#pragma once

#include <osgField/Field.h>

#include <osgIntrospection/PropertyInfo.h>

#include <osg/Referenced>
#include <osg/observer_ptr>

namespace osgField {

/** A field bound to one reflected property of an object: a simple property
 *  (index −1) or one value of a property indexed by one enumeration or
 *  integer (index = that value).
 *
 *  Its type is the property's reflected type. On update, when it has an input
 *  and the property can be set, the input's value, converted to that type, is
 *  written into the object through the reflection layer; then the property is
 *  read back, so the fields it feeds see what the object really holds (a
 *  property field without input is a source reading the object).
 *
 *  The object is watched, not kept: once it is gone the field does nothing.
 *  An error of the reflection layer is reported once and leaves the object
 *  as it was. */
class PropertyField : public Field
{
public:
    PropertyField();
    PropertyField(osg::Referenced* object, const std::string& propertyName, int index);
    PropertyField(const PropertyField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, PropertyField);

    osg::Referenced* getObject() const { return _object.get(); }
    const std::string& getPropertyName() const { return _propertyName; }
    int getIndex() const { return _index; }

    /** The reflected property bound to, found when the field was made; null
     *  when the object's type has no such property. */
    const osgIntrospection::PropertyInfo* getPropertyInfo() const { return _info; }
    /** Whether the binding can be used: a readable simple property with
     *  index −1, or one with a single index and an index given. */
    bool isBound() const;

    /** The property's qualified type name; empty when unbound. */
    std::string getTypeName() const override;
    /** The same when the property can be written; empty (no input) otherwise. */
    std::string getInputTypeName() const override;
    /** The value last read from the object. */
    osgIntrospection::Value getOutputValue() const override { return _value; }

    void update(double time) override;

protected:
    ~PropertyField() override;

private:
    osgIntrospection::Value read(osgIntrospection::Value& instance) const;
    void write(osgIntrospection::Value& instance, const osgIntrospection::Value& value) const;

    osg::observer_ptr<osg::Referenced> _object;
    std::string _propertyName;
    int _index = -1;
    const osgIntrospection::PropertyInfo* _info = nullptr;
    osgIntrospection::Value _value;
};

} // namespace osgField

#pragma once

#include <osgField/Field.h>

#include <osgIntrospection/PropertyAccessor.h>
#include <osgIntrospection/PropertyInfo.h>

#include <osg/Observer>
#include <osg/observer_ptr>

#include <memory>

namespace osgField {

/** A field bound to one reflected property of an object: a simple property
 *  (index -1), the value at one index value of a property indexed by one
 *  enumeration or number (a material's colour for one face), or the item
 *  at one position of an array property (a switch's value for one child).
 *
 *  Its type is the value type the property's values flow as (an
 *  enumeration as int). Without an input it reads the property on every
 *  update and gives what the object holds, so it can start a chain. With
 *  an input it writes each new value of the input into the property, only
 *  when it differs from the value it wrote last, and gives that value.
 *
 *  The property is reached through the reflection layer's direct access
 *  where the property offers one (no boxing), else through its boxed
 *  values. The object is watched, not kept: once it is destroyed the
 *  field does nothing and says so once. An error of the reflection layer
 *  is reported once and leaves the object as it was.
 *
 *  The field updates every frame, so what the update needs is chosen when
 *  it binds: the comparison and copy of its value type, compiled for that
 *  type, and whether the direct access writes. It learns that the object
 *  is gone as an observer, without asking the object on every update. */
class PropertyField : public Field, public osg::Observer
{
public:
    PropertyField();
    PropertyField(osg::Referenced* object, const std::string& propertyName, int index);
    PropertyField(const PropertyField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, PropertyField);

    /** The object; null once it has been destroyed. */
    osg::Referenced* getObject() const { return _object.get(); }
    const std::string& getPropertyName() const { return _propertyName; }
    int getIndex() const { return _index; }

    /** The reflected property bound to; null when the object's type has no
     *  such property. */
    const osgIntrospection::PropertyInfo* getPropertyInfo() const { return _info; }
    /** The property's reflected type name ("osg::Vec3d",
     *  "osg::Material::ColorMode"); empty when unbound. */
    std::string getPropertyTypeName() const;
    /** Whether the binding can be used: the property exists, fits the index
     *  given, and its values can flow as one of the value types. */
    bool isBound() const { return _valueType != nullptr; }
    /** Whether the property is reached without boxing. */
    bool hasDirectAccess() const { return _access != nullptr; }

    bool connectInput(Field* source) override;
    void update(double time) override;
    UpdateRun getUpdateRun() const override { return updateRunOf(*this); }

    /** Called by the object as it is destroyed. */
    void objectDeleted(void* object) override;

protected:
    ~PropertyField() override;

private:
    /** Writes the input's value into the property when it changed. */
    typedef void (*Writer)(PropertyField& field);

    void bind();
    /** Chooses the writer of the value type and makes the value and the
     *  incoming value side by side in field memory; false for a type it
     *  does not know. */
    bool chooseTyped();
    template<class T>
    bool chooseAs();
    template<class T>
    static void* makeValues();
    template<class T>
    static void destroyValues(void* values);
    template<class T>
    static void writeAs(PropertyField& field);
    bool readProperty(osg::Referenced* object, void* value);
    bool writeProperty(osg::Referenced* object, const void* value);
    void reportLost();

    osg::observer_ptr<osg::Referenced> _object;
    /** The object while it lives (it tells this field when it goes). */
    osg::Referenced* _target = nullptr;
    Writer _writer = nullptr;
    void (*_destroyValues)(void* values) = nullptr;
    bool _directSet = false;
    std::string _propertyName;
    int _index = -1;
    const osgIntrospection::PropertyInfo* _info = nullptr;
    const ValueType* _valueType = nullptr;
    void* _value = nullptr;
    void* _incoming = nullptr;
    bool _written = false;
    bool _lostReported = false;
    std::unique_ptr<osgIntrospection::PropertyAccessor> _access;
};

} // namespace osgField

#pragma once

#include <osgField/Conversions.h>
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
 *  The field updates every frame, so what a write needs is chosen when it
 *  binds and when it connects: a writer compiled for the input's type and
 *  the property's value type (the conversion between them in place), and
 *  the direct access it sets through. A value of a small type is kept in
 *  the field, on the cache line of what the update reads. It learns that
 *  the object is gone as an observer, without asking the object on every
 *  update. */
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
    void update(double) override
    {
        if (_writer)
            if (const void* input = getInputValue())
            {
                _writer(*this, input);
                return;
            }
        updateAlone();
    }
    UpdateRun getUpdateRun() const override { return updateRunOf(*this); }

    /** Called by the object as it is destroyed. */
    void objectDeleted(void* object) override;

protected:
    ~PropertyField() override;

private:
    /** Writes `input`, the input's value, into the property when it
     *  differs from the value written last. */
    typedef void (*Writer)(PropertyField& field, const void* input);
    /** The writer from values of the type `source`; null when they do not
     *  convert. */
    typedef Writer (*WriterChooser)(const ValueType* source);

    void bind();
    /** Makes the value and chooses the writers when the value type is T. */
    template<class T>
    bool bindAs();
    template<class T>
    static constexpr bool keptInField();
    template<class T>
    T& valueAs();
    template<class T>
    static void destroyValue(PropertyField& field);
    template<class T>
    static Writer writerFor(const ValueType* source);
    template<class T, class... S>
    static Writer writerFrom(const ValueType* source, TypeList<S...>);
    /** The first write after a connection: whatever the property holds. */
    template<class S, class T>
    static void writeFirst(PropertyField& field, const void* input);
    template<class S, class T>
    static void writeChanged(PropertyField& field, const void* input);
    template<class T>
    bool setProperty(const T& value);
    /** An update without a writer or without an input: reads the property,
     *  or tells that the object is gone. */
    void updateAlone();
    bool readProperty(osg::Referenced* object, void* value);
    bool writeProperty(osg::Referenced* object, const void* value);
    void reportLost();

    // what a write reads, on the cache line of what Field's update reads
    /** Null while nothing can be written (no object). */
    Writer _writer = nullptr;
    /** The direct access, when it writes; else the boxed values are. */
    const osgIntrospection::PropertyAccessor* _setter = nullptr;
    /** The value, for the value types small enough (keptInField). */
    alignas(8) unsigned char _storage[24];

    osg::observer_ptr<osg::Referenced> _object;
    /** The object while it lives (it tells this field when it goes). */
    osg::Referenced* _target = nullptr;
    WriterChooser _chooseWriter = nullptr;
    void (*_destroyValue)(PropertyField& field) = nullptr;
    std::string _propertyName;
    int _index = -1;
    const osgIntrospection::PropertyInfo* _info = nullptr;
    const ValueType* _valueType = nullptr;
    /** The value, in the field or in field memory beside it. */
    void* _value = nullptr;
    bool _lostReported = false;
    std::unique_ptr<osgIntrospection::PropertyAccessor> _access;
};

} // namespace osgField

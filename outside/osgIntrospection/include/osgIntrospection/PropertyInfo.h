#pragma once

#include <osgIntrospection/ParameterInfo.h>
#include <osgIntrospection/PropertyAccessor.h>
#include <osgIntrospection/Value.h>

#include <memory>
#include <string>
#include <vector>

namespace osgIntrospection {

class Type;

/** One reflected property of a type: simple (one value), array (items by
 *  position) or indexed (values by index parameters).
 *
 *  The public operations check what the property allows, convert the given
 *  value and index values to the property's own types through the layer, and
 *  turn every failure into an Exception. Kinds of property implement the
 *  protected hooks, which receive values already converted. */
class PropertyInfo
{
public:
    enum Kind
    {
        SIMPLE,
        ARRAY,
        INDEXED
    };

    PropertyInfo(const std::string& name, const Type& propertyType, Kind kind, bool canGet, bool canSet);
    virtual ~PropertyInfo();

    PropertyInfo(const PropertyInfo&) = delete;
    PropertyInfo& operator=(const PropertyInfo&) = delete;

    const std::string& getName() const { return _name; }
    const Type& getPropertyType() const { return *_propertyType; }
    /** The type that declares the property. */
    const Type& getDeclaringType() const;

    bool canGet() const { return _canGet; }
    bool canSet() const { return _canSet; }

    bool isSimple() const { return _kind == SIMPLE; }
    bool isArray() const { return _kind == ARRAY; }
    bool isIndexed() const { return _kind == INDEXED; }

    int getNumIndices() const { return static_cast<int>(_parameters.size()); }
    const ParameterInfoList& getIndexParameters() const { return _parameterList; }

    Value getValue(const Value& instance) const;
    void setValue(Value& instance, const Value& value) const;

    int getNumArrayItems(const Value& instance) const;
    Value getArrayItem(const Value& instance, int index) const;
    void setArrayItem(Value& instance, int index, const Value& value) const;

    Value getIndexedValue(Value& instance, ValueList& indices) const;
    void setIndexedValue(Value& instance, ValueList& indices, const Value& value) const;

    /** Direct access to what `object` holds in this property: the value of a
     *  simple property (index -1), the value at one index value of an indexed
     *  property with one index, or the item at one position of an array
     *  property. Null when the property offers no direct path (use getValue
     *  and setValue then), or the object is not of the declaring type. */
    virtual std::unique_ptr<PropertyAccessor> access(osg::Referenced* object, int index) const;

protected:
    void addIndexParameter(const std::string& name, const Type& type);

    virtual Value get(const Value& instance) const;
    virtual void set(const Value& instance, const Value& value) const;
    virtual int count(const Value& instance) const;
    virtual Value getItem(const Value& instance, int index) const;
    virtual void setItem(const Value& instance, int index, const Value& value) const;
    virtual Value getIndexed(const Value& instance, const ValueList& indices) const;
    virtual void setIndexed(const Value& instance, const ValueList& indices, const Value& value) const;

    /** "Type::Property" for messages. */
    std::string describe() const;

private:
    friend class Reflection;

    void requireKind(Kind kind, const char* operation) const;
    void requireGet() const;
    void requireSet() const;
    ValueList convertIndices(const ValueList& indices) const;

    std::string _name;
    const Type* _propertyType;
    const Type* _declaringType = nullptr;
    Kind _kind;
    bool _canGet;
    bool _canSet;
    std::vector<std::unique_ptr<ParameterInfo>> _parameters;
    ParameterInfoList _parameterList;
};

typedef std::vector<const PropertyInfo*> PropertyInfoList;

} // namespace osgIntrospection

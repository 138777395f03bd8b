#pragma once

#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Value.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace osgIntrospection {

/** A reflected type: a class with its direct bases and declared properties,
 *  a plain value type, an enumeration with its labels, or a pointer to a
 *  class. Types live as long as the program and are compared by address.
 *  An unknown name or type_info yields the undefined type, which answers the
 *  plain questions (isDefined, getQualifiedName) and throws for details. */
class Type
{
public:
    enum Kind
    {
        UNDEFINED,
        ATOMIC,
        ENUMERATION,
        POINTER,
        CLASS
    };

    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    ~Type();

    bool isDefined() const { return _kind != UNDEFINED; }

    /** "osg::MatrixTransform", "osg::Vec3f", "unsigned short", "osg::Node *". */
    const std::string& getQualifiedName() const { return _name; }
    /** The name without its namespace and enclosing classes ("MatrixTransform"). */
    std::string getName() const;
    /** The namespace and enclosing classes ("osg", "osg::Object"); empty for built-in types. */
    std::string getNamespace() const;

    Kind getKind() const { return _kind; }
    /** A class no instance of which can be created. */
    bool isAbstract() const;
    /** A plain value type: bool, integers, floating point, std::string, OSG vectors, matrices... */
    bool isAtomic() const { return _kind == ATOMIC; }
    bool isEnum() const { return _kind == ENUMERATION; }
    bool isPointer() const { return _kind == POINTER; }
    bool isClass() const { return _kind == CLASS; }

    /** The class a pointer type points to. */
    const Type& getPointedType() const;
    /** The pointer type "<this> *" of a class. */
    const Type& getPointerType() const;

    /** Enumeration labels by value, in increasing value order. */
    const std::map<int, std::string>& getEnumLabels() const;

    int getNumBaseTypes() const;
    const Type& getBaseType(int index) const;
    /** True for this type itself and every type it derives from, directly or not. */
    bool isSubTypeOf(const Type& other) const;

    /** The properties this type declares itself, in declaration order. */
    const PropertyInfoList& getProperties() const;
    /** The declared properties of this type, then those of its bases (depth first). */
    void getAllProperties(PropertyInfoList& properties) const;
    /** A property of this type or of one of its bases by name; null when none. */
    const PropertyInfo* getProperty(const std::string& name) const;

    /** A new instance: for classes a Value holding a pointer to a new object
     *  (kept alive by the Value until someone takes a reference), for value
     *  types a default value. Throws for abstract and undefined types. */
    Value createInstance() const;

    bool hasStdTypeInfo() const { return _typeInfo != nullptr; }
    /** The C++ type this type was declared or found for; typeid(void) when unknown. */
    const std::type_info& getStdTypeInfo() const;

    bool operator==(const Type& other) const { return this == &other; }
    bool operator!=(const Type& other) const { return this != &other; }

private:
    friend class Reflection;

    Type(const std::string& name, Kind kind);

    void requireDefined(const char* what) const;

    std::string _name;
    Kind _kind;
    const std::type_info* _typeInfo = nullptr;
    std::vector<const Type*> _bases;
    std::vector<std::unique_ptr<PropertyInfo>> _ownedProperties;
    PropertyInfoList _properties;
    std::map<int, std::string> _labels;
    const Type* _pointee = nullptr;
    const Type* _pointer = nullptr;

    /** Abstractness: -1 not known yet (asked of the factory on first use), 0, 1. */
    mutable int _abstract = -1;
    std::function<Value()> _factory;
    std::function<Value(long long)> _fromInteger;
    std::function<Value(double)> _fromFloating;
};

} // namespace osgIntrospection

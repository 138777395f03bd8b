#pragma once

#include "SerializerCodec.h"

#include <osgIntrospection/PropertyInfo.h>

#include <osgDB/Serializer>

namespace osgIntrospection {
namespace detail {

/** A property read and written through one of osgDB's serializers.
 *
 *  Serializers cast the object they are given without checking, so every
 *  access first checks that the object's dynamic type is the declaring class
 *  or derives from it. */
class SerializerProperty : public PropertyInfo
{
public:
    enum Access
    {
        /** A value through the serializer's binary stream. */
        STREAMED_VALUE,
        /** An object or image pointer through the serializer's get and set. */
        OBJECT_POINTER,
        IMAGE_POINTER,
        /** Items of a vector serializer, by address. */
        VECTOR_ITEMS,
        /** Items of a list serializer, through its binary stream. */
        STREAMED_LIST
    };

    SerializerProperty(osgDB::BaseSerializer& serializer, Access access, const SerializerCodec& codec,
                       const Type& type, bool canGet, bool canSet);

    /** Direct access to a value of fixed size passed through the
     *  serializer's binary stream: the streams are made once per access
     *  and the object's type is checked once. */
    std::unique_ptr<PropertyAccessor> access(osg::Referenced* object, int index) const override;

protected:
    Value get(const Value& instance) const override;
    void set(const Value& instance, const Value& value) const override;
    int count(const Value& instance) const override;
    Value getItem(const Value& instance, int index) const override;
    void setItem(const Value& instance, int index, const Value& value) const override;

private:
    osg::Object& objectOf(const Value& instance) const;
    std::string written(const osg::Object& object) const;
    void read(osg::Object& object, const std::string& bytes) const;
    ValueList listItems(const osg::Object& object) const;

    osg::ref_ptr<osgDB::BaseSerializer> _serializer;
    Access _access;
    SerializerCodec _codec;
};

} // namespace detail
} // namespace osgIntrospection

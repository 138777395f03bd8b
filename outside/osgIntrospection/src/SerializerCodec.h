#pragma once

#include <osgIntrospection/Value.h>

#include <osgDB/InputStream>
#include <osgDB/OutputStream>
#include <osgDB/Serializer>

#include <functional>
#include <string>

namespace osgIntrospection {

class Type;

namespace detail {

/** How values of one reflected type travel through a serializer: as its
 *  binary stream (simple properties, lists) and as items in memory (vector
 *  properties, whose elements the serializer hands out by address). */
class SerializerCodec
{
public:
    typedef std::function<void(void*)> UseItem;

    const Type* type = nullptr;
    std::function<Value(osgDB::InputStream&)> read;
    std::function<void(osgDB::OutputStream&, const Value&)> write;
    std::function<Value(const void*)> readItem;
    std::function<void(const Value&, const UseItem&)> writeItem;
    std::size_t itemSize = 0;

    /** The codec of a C++ type named as the compiler spells it in a
     *  serializer's template arguments ("float", "osg::Vec3f",
     *  "osg::BoundingSphereImpl<osg::Vec3d>", "std::string"); null if none. */
    static const SerializerCodec* byCppName(const std::string& name);
    /** The codec of an osgDB serializer type tag; null if none. */
    static const SerializerCodec* byTag(osgDB::BaseSerializer::Type tag);
    /** Values of an enumeration travel as int. */
    static SerializerCodec forEnum(const Type& enumType);
    /** Items that are reference pointers to objects of a class (of vector
     *  serializers of objects); null for classes we cannot cast safely. */
    static const SerializerCodec* forObjectItems(const std::string& className);
};

} // namespace detail
} // namespace osgIntrospection

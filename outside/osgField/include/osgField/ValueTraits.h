#pragma once

#include <osg/Matrixd>
#include <osg/Quat>
#include <osg/Vec2f>
#include <osg/Vec3f>
#include <osg/Vec4f>

#include <string>

namespace osgField {

/** The names one C++ value type goes by in the field library: the reflected
 *  type name fields report and match ("osg::Vec3f"), the kind name of the
 *  plain value field holding it ("Vec3"), and that field's class name. */
template<class T>
struct ValueTraits;

#define OSGFIELD_VALUE_TRAITS(TYPE, TYPE_NAME, KIND_NAME)                                                         \
    template<>                                                                                                 \
    struct ValueTraits<TYPE>                                                                                   \
    {                                                                                                          \
        static const char* typeName() { return TYPE_NAME; }                                                    \
        static const char* kindName() { return KIND_NAME; }                                                    \
        static const char* className() { return KIND_NAME "Field"; }                                           \
    };

OSGFIELD_VALUE_TRAITS(bool, "bool", "Bool")
OSGFIELD_VALUE_TRAITS(int, "int", "Int")
OSGFIELD_VALUE_TRAITS(float, "float", "Float")
OSGFIELD_VALUE_TRAITS(double, "double", "Double")
OSGFIELD_VALUE_TRAITS(osg::Vec2f, "osg::Vec2f", "Vec2")
OSGFIELD_VALUE_TRAITS(osg::Vec3f, "osg::Vec3f", "Vec3")
OSGFIELD_VALUE_TRAITS(osg::Vec4f, "osg::Vec4f", "Vec4")
OSGFIELD_VALUE_TRAITS(osg::Quat, "osg::Quat", "Quat")
OSGFIELD_VALUE_TRAITS(osg::Matrixd, "osg::Matrixd", "Matrix")
OSGFIELD_VALUE_TRAITS(std::string, "std::string", "String")

#undef OSGFIELD_VALUE_TRAITS

} // namespace osgField

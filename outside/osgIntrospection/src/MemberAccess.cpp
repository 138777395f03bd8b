/*
 * Looks for direct access to a property by trying a fixed table of classes and value types against
 * its serializer. The entries end in memberAccessOf, which compares exact types, and the first
 * accessor found ends the search. Null is an ordinary result and means that no entry fitted.
 */
#include "MemberAccess.h"

#include <osg/AutoTransform>
#include <osg/Billboard>
#include <osg/BlendColor>
#include <osg/Camera>
#include <osg/Fog>
#include <osg/Light>
#include <osg/LightModel>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/TexEnv>

namespace osgIntrospection {
namespace detail {

namespace {

/** The access of a serializer of class C with values of type P, by
 *  reference or by value, when `serializer` is one. */
template<class C, class P>
std::unique_ptr<PropertyAccessor> byReferenceOrValue(osgDB::BaseSerializer& serializer, osg::Object& object,
                                                     const std::type_info& valueType, bool canSet)
{
    // At most one of the two attempts can succeed, because a serializer has a single exact type.
    if (auto access = memberAccessOf<osgDB::PropByRefSerializer<C, P>, C, P>(serializer, object, valueType, canSet))
        return access;
    return memberAccessOf<osgDB::PropByValSerializer<C, P>, C, P>(serializer, object, valueType, canSet);
}

/** byReferenceOrValue for the first of the types P that fits. */
template<class C, class... P>
std::unique_ptr<PropertyAccessor> valuesOf(osgDB::BaseSerializer& serializer, osg::Object& object,
                                           const std::type_info& valueType, bool canSet)
{
    // The fold runs left to right and stops trying once access is set. For a float property of
    // osg::Light, Vec4f and Vec3f fail the value type test, float matches, and int is skipped.
    std::unique_ptr<PropertyAccessor> access;
    ((access ? void() : void(access = byReferenceOrValue<C, P>(serializer, object, valueType, canSet))), ...);
    return access;
}

} // namespace

std::unique_ptr<PropertyAccessor> memberAccess(osgDB::BaseSerializer& serializer, osg::Object& object,
                                               const std::type_info& valueType, bool canSet)
{
    typedef std::unique_ptr<PropertyAccessor> (*Finder)(osgDB::BaseSerializer&, osg::Object&, const std::type_info&,
                                                       bool);
    // A serializer's type names the class that declares the property, so one declared for
    // osg::Node matches nothing here even when the object is a MatrixTransform. The matrix entry
    // calls memberAccessOf directly because valuesOf does not try MatrixSerializer.
    static const Finder finders[] = {
        &valuesOf<osg::PositionAttitudeTransform, osg::Vec3d, osg::Quat>,
        &memberAccessOf<osgDB::MatrixSerializer<osg::MatrixTransform>, osg::MatrixTransform, osg::Matrixd>,
        &valuesOf<osg::AutoTransform, osg::Vec3d, osg::Quat, double, float, bool>,
        &valuesOf<osg::Light, osg::Vec4f, osg::Vec3f, float, int>,
        &valuesOf<osg::Camera, osg::Vec4f, osg::Matrixd, double, int, bool>,
        &valuesOf<osg::Fog, osg::Vec4f, float, bool>,
        &valuesOf<osg::TexEnv, osg::Vec4f>,
        &valuesOf<osg::BlendColor, osg::Vec4f>,
        &valuesOf<osg::Billboard, osg::Vec3f>,
        &valuesOf<osg::LightModel, osg::Vec4f, bool>,
    };
    for (Finder find : finders)
        if (auto access = find(serializer, object, valueType, canSet))
            return access;
    return nullptr;
}

} // namespace detail
} // namespace osgIntrospection

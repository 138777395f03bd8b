/*
 * Finds the reflected type for a property's values, by name when one is given and by C++ type
 * otherwise. An undefined type is logged and returned as null, meaning that the property is left
 * out.
 */
#include <osgIntrospection/ClassReflector.h>

#include <osg/Notify>

namespace osgIntrospection {
namespace detail {

const Type* resolvePropertyType(const Type& owner, const std::string& property, const std::type_info& cppType,
                                const std::string& typeName)
{
    const Type& type = typeName.empty() ? Reflection::getType(cppType) : Reflection::getType(typeName);
    if (type.isDefined())
        return &type;
    OSG_NOTICE << "osgIntrospection: " << owner.getQualifiedName() << "::" << property << " is left out: its type "
               << type.getQualifiedName() << " is not reflected" << std::endl;
    return nullptr;
}

} // namespace detail
} // namespace osgIntrospection

#pragma once

#include <osgIntrospection/PropertyAccessor.h>

#include <osgDB/Serializer>

#include <memory>
#include <typeinfo>

namespace osgIntrospection {
namespace detail {

/** Access to a property of a class OSG's serializers know, straight
 *  through the member functions its serializer calls: the same getter and
 *  setter as a write and a read of the binary stream, without the stream. */
template<class C, class P, class Getter, class Setter>
class MemberAccess : public PropertyAccessor
{
public:
    MemberAccess(C& object, Getter getter, Setter setter) : _object(object), _getter(getter), _setter(setter) {}

    const std::type_info& getValueType() const override { return typeid(P); }
    bool canGet() const override { return _getter != nullptr; }
    bool canSet() const override { return _setter != nullptr; }
    void get(void* value) const override { *static_cast<P*>(value) = (_object.*_getter)(); }
    void set(const void* value) const override { (_object.*_setter)(*static_cast<const P*>(value)); }

private:
    C& _object;
    Getter _getter;
    Setter _setter;
};

/** A MemberAccess when `serializer` is exactly an S (a serializer of class
 *  C and values of type P, whose getter and setter are public), else null.
 *  `valueType` is the type the property's values are read as. */
template<class S, class C, class P>
std::unique_ptr<PropertyAccessor> memberAccessOf(osgDB::BaseSerializer& serializer, osg::Object& object,
                                                 const std::type_info& valueType, bool canSet)
{
    if (valueType != typeid(P) || typeid(serializer) != typeid(S))
        return nullptr;
    C* instance = dynamic_cast<C*>(&object);
    S& typed = static_cast<S&>(serializer);
    if (!instance || !typed._getter)
        return nullptr;
    return std::make_unique<MemberAccess<C, P, typename S::Getter, typename S::Setter>>(
        *instance, typed._getter, canSet ? typed._setter : nullptr);
}

/** The member access of a serializer of the classes whose values scenes
 *  animate most (transforms, lights, cameras, fog, colours), else null:
 *  every other property is reached through the binary stream. */
std::unique_ptr<PropertyAccessor> memberAccess(osgDB::BaseSerializer& serializer, osg::Object& object,
                                               const std::type_info& valueType, bool canSet);

} // namespace detail
} // namespace osgIntrospection

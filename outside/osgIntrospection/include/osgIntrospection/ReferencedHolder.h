#pragma once

#include <osgIntrospection/ValueHolder.h>

#include <osg/ref_ptr>

#include <memory>

namespace osgIntrospection {
namespace detail {

/** A reference-counted object known only as osg::Referenced, stored as the
 *  reflected pointer type it was checked against. An owning holder keeps the
 *  object alive (a freshly created instance nobody else refers to yet). */
class ReferencedHolder final : public ValueHolder
{
public:
    ReferencedHolder(osg::Referenced* object, bool owning) : _pointer(object)
    {
        if (owning)
            _owner = object;
    }

    std::unique_ptr<ValueHolder> clone() const override
    {
        auto copy = std::make_unique<ReferencedHolder>(_pointer, _owner.valid());
        copy->type = type;
        return copy;
    }

    const std::type_info& storedType() const override { return typeid(osg::Referenced*); }
    const void* data() const override { return &_pointer; }
    bool isPointer() const override { return true; }
    const void* address() const override { return _pointer; }
    osg::Referenced* referenced() const override { return _pointer; }
    bool isOwning() const override { return _owner.valid(); }

private:
    osg::Referenced* _pointer;
    osg::ref_ptr<osg::Referenced> _owner;
};

} // namespace detail
} // namespace osgIntrospection

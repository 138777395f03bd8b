#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** A vector made of Vector with one component, Component (0 for x), taken
 *  from a number: fed by a sine, a position moving along one axis or a
 *  colour pulsing in one channel. */
template<class V>
class ComposeField : public OperatorField<double, V>
{
public:
    ComposeField() = default;
    ComposeField(const ComposeField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : OperatorField<double, V>(other, copyop), _vector(other._vector), _component(other._component)
    {
    }

    osg::Object* cloneType() const override { return new ComposeField(); }
    osg::Object* clone(const osg::CopyOp& copyop) const override { return new ComposeField(*this, copyop); }
    bool isSameKindAs(const osg::Object* object) const override
    {
        return dynamic_cast<const ComposeField*>(object) != nullptr;
    }
    const char* libraryName() const override { return "osgField"; }
    const char* className() const override
    {
        static const char* const names[] = {"ComposeVec2Field", "ComposeVec3Field", "ComposeVec4Field"};
        return names[V::num_components - 2];
    }

    V compute(const double& x) const override
    {
        V result = _vector;
        if (_component >= 0 && _component < static_cast<int>(V::num_components))
            result[_component] = static_cast<typename V::value_type>(x);
        return result;
    }

    const V& getVector() const { return _vector; }
    void setVector(const V& vector) { _vector = vector; }
    /** The component the number goes into; outside 0 to size − 1, none. */
    int getComponent() const { return _component; }
    void setComponent(int component) { _component = component; }

protected:
    ~ComposeField() override = default;

private:
    V _vector;
    int _component = 0;
};

typedef ComposeField<osg::Vec2f> ComposeVec2Field;
typedef ComposeField<osg::Vec3f> ComposeVec3Field;
typedef ComposeField<osg::Vec4f> ComposeVec4Field;

} // namespace osgField

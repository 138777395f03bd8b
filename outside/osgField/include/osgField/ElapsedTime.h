#pragma once

#include <osgField/Field.h>

namespace osgField {

/** The global time: seconds since the viewer started, set every frame. It
 *  takes no input; chains that animate start from it. */
class ElapsedTime : public Field
{
public:
    ElapsedTime();
    ElapsedTime(const ElapsedTime& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, ElapsedTime);

    std::string getTypeName() const override { return "double"; }
    osgIntrospection::Value getOutputValue() const override { return osgIntrospection::Value(_value); }
    double getValue() const { return _value; }

    bool acceptsInput(const Field*) const override { return false; }
    void update(double time) override { _value = time; }

protected:
    ~ElapsedTime() override;

private:
    double _value = 0.0;
};

} // namespace osgField

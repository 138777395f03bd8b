#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** x + Offset: a start value, a delay of the time. */
class OffsetField : public OperatorField<double, double>
{
public:
    OffsetField() = default;
    OffsetField(const OffsetField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, OffsetField);

    double compute(const double& x) const override { return x + _offset; }

    double getOffset() const { return _offset; }
    void setOffset(double offset) { _offset = offset; }

protected:
    ~OffsetField() override = default;

private:
    double _offset = 0.0;
};

} // namespace osgField

#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** x · Factor: the time in another unit, a speed, a gain. */
class ScaleField : public OperatorField<double, double>
{
public:
    ScaleField() = default;
    ScaleField(const ScaleField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, ScaleField);

    double compute(const double& x) const override { return x * _factor; }

    double getFactor() const { return _factor; }
    void setFactor(double factor) { _factor = factor; }

protected:
    ~ScaleField() override = default;

private:
    double _factor = 1.0;
};

} // namespace osgField

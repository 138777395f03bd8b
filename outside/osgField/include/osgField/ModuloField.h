#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** x wrapped into [0, Period): fed by the time, a saw tooth that makes any
 *  motion repeat. A Period of 0 passes x through. */
class ModuloField : public OperatorField<double, double>
{
public:
    ModuloField() = default;
    ModuloField(const ModuloField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, ModuloField);

    double compute(const double& x) const override;

    double getPeriod() const { return _period; }
    void setPeriod(double period) { _period = period; }

protected:
    ~ModuloField() override = default;

private:
    double _period = 1.0;
};

} // namespace osgField

#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** A number as text, Prefix and Suffix around it, with Precision digits after
 *  the point: a clock or a gauge on an osgText label. */
class TextField : public OperatorField<double, std::string>
{
public:
    TextField() = default;
    TextField(const TextField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, TextField);

    std::string compute(const double& x) const override;

    const std::string& getPrefix() const { return _prefix; }
    void setPrefix(const std::string& prefix) { _prefix = prefix; }
    const std::string& getSuffix() const { return _suffix; }
    void setSuffix(const std::string& suffix) { _suffix = suffix; }
    /** Digits after the point, 0 to 12. */
    int getPrecision() const { return _precision; }
    void setPrecision(int precision) { _precision = precision; }

protected:
    ~TextField() override = default;

private:
    std::string _prefix;
    std::string _suffix;
    int _precision = 2;
};

} // namespace osgField

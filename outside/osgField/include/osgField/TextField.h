#pragma once

#include <osgField/TypedField.h>

#include <string>

namespace osgField {

/** A number as text, with Precision digits after the point (0 to 12)
 *  between Prefix and Suffix: for a text label showing a value. */
class TextField : public FilterField<TextField, double, std::string>
{
public:
    TextField() = default;
    TextField(const TextField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _prefix(other._prefix), _suffix(other._suffix), _precision(other._precision)
    {
    }
    META_Object(osgField, TextField);

    const std::string& getPrefix() const { return _prefix; }
    void setPrefix(const std::string& prefix) { _prefix = prefix; }
    const std::string& getSuffix() const { return _suffix; }
    void setSuffix(const std::string& suffix) { _suffix = suffix; }
    int getPrecision() const { return _precision; }
    void setPrecision(int precision) { _precision = precision; }

    std::string compute(double x) const;

protected:
    ~TextField() override = default;

private:
    std::string _prefix;
    std::string _suffix;
    int _precision = 2;
};

} // namespace osgField

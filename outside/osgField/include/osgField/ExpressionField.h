#pragma once

#include <osgField/TypedField.h>

#include <memory>
#include <string>

namespace osgField {

/** A formula of one variable, x, the input (muParser's syntax: + - * / ^,
 *  sin, cos, abs, sqrt, min, max, _pi, "x < 1 ? 0 : 1" ...). An expression
 *  that does not parse or evaluate leaves the value at 0 and says why in
 *  Error; nothing is thrown out of update. */
class ExpressionField : public FilterField<ExpressionField, double, double>
{
public:
    ExpressionField();
    ExpressionField(const ExpressionField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, ExpressionField);

    const std::string& getExpression() const { return _expression; }
    void setExpression(const std::string& expression);
    /** Why the expression gives no value; empty when it works. */
    const std::string& getError() const { return _error; }

    double compute(double x) const;

protected:
    ~ExpressionField() override;

private:
    struct Parser;

    std::string _expression;
    mutable std::string _error;
    std::unique_ptr<Parser> _parser;
};

} // namespace osgField

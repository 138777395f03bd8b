#include <osgField/ExpressionField.h>

#include <muParser.h>

#include <cmath>

namespace osgField {

/** The parser with its variable; x lives here so that a copy of the field
 *  never evaluates with the variable of the field it was copied from. */
struct ExpressionField::Parser
{
    mu::Parser parser;
    double x = 0.0;
    bool valid = false;
};

ExpressionField::ExpressionField() : _parser(new Parser)
{
    setExpression("x");
}

ExpressionField::ExpressionField(const ExpressionField& other, const osg::CopyOp& copyop)
    : FilterField(other, copyop), _parser(new Parser)
{
    setExpression(other._expression);
}

ExpressionField::~ExpressionField() = default;

void ExpressionField::setExpression(const std::string& expression)
{
    _expression = expression;
    _error.clear();
    _parser.reset(new Parser);
    try
    {
        _parser->parser.DefineVar("x", &_parser->x);
        _parser->parser.SetExpr(expression);
        _parser->parser.Eval();
        _parser->valid = true;
    }
    catch (const mu::Parser::exception_type& error)
    {
        _error = error.GetMsg();
        _parser->valid = false;
    }
}

double ExpressionField::compute(double x) const
{
    if (!_parser->valid)
        return 0.0;
    _parser->x = x;
    try
    {
        return _parser->parser.Eval();
    }
    catch (const mu::Parser::exception_type& error)
    {
        _error = error.GetMsg();
        _parser->valid = false;
        return 0.0;
    }
}

} // namespace osgField

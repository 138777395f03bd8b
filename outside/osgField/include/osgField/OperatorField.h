#pragma once

#include <osgField/Field.h>
#include <osgField/ValueTraits.h>

namespace osgField {

/** A field that computes a value of type Out from a value of type In, with
 *  settings of its own (the subclasses' properties, editable in the
 *  inspector). The operand is the input's value when there is an input, else
 *  the operand last given (setOperand), so a field without input still
 *  answers to changed settings. It computes on every update. */
template<class In, class Out>
class OperatorField : public Field
{
public:
    std::string getTypeName() const override { return ValueTraits<Out>::typeName(); }
    std::string getInputTypeName() const override { return ValueTraits<In>::typeName(); }
    osgIntrospection::Value getOutputValue() const override { return osgIntrospection::Value(_value); }

    const In& getOperand() const { return _operand; }
    void setOperand(const In& operand) { _operand = operand; }
    const Out& getValue() const { return _value; }

    void update(double) override
    {
        if (hasInput())
        {
            osgIntrospection::Value input = readInput();
            if (const In* operand = input.template getIf<In>())
                _operand = *operand;
        }
        _value = compute(_operand);
    }

    /** This kind's result for `operand`. */
    virtual Out compute(const In& operand) const = 0;

protected:
    OperatorField() = default;
    OperatorField(const OperatorField& other, const osg::CopyOp& copyop)
        : Field(other, copyop), _operand(other._operand), _value(other._value)
    {
    }
    ~OperatorField() override = default;

private:
    In _operand{};
    Out _value{};
};

} // namespace osgField

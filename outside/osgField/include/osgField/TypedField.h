#pragma once

#include <osgField/Field.h>

namespace osgField {

/** A field that takes a value of type In and gives a value of type Out
 *  computed from it by Derived::compute (no virtual call per value).
 *
 *  The operand is the input's value when there is an input, else the
 *  operand last given (setOperand, or the inspector), so a field without
 *  input still answers to changed settings. It computes on every update. */
template<class Derived, class In, class Out>
class FilterField : public Field
{
public:
    const In& getOperand() const { return _operand; }
    void setOperand(const In& operand) { _operand = operand; }
    const Out& getValue() const { return _value; }

    void update(double) override
    {
        readInputAs(&_operand);
        _value = static_cast<const Derived*>(this)->compute(_operand);
    }

    typename Field::UpdateRun getUpdateRun() const override
    {
        return Field::updateRunOf(static_cast<const Derived&>(*this));
    }

protected:
    FilterField() { setTypes(ValueType::of<In>(), ValueType::of<Out>(), &_value); }
    FilterField(const FilterField& other, const osg::CopyOp& copyop)
        : Field(other, copyop), _operand(other._operand), _value(other._value)
    {
        setTypes(ValueType::of<In>(), ValueType::of<Out>(), &_value);
    }
    ~FilterField() override = default;

    In _operand{};
    Out _value{};
};

} // namespace osgField

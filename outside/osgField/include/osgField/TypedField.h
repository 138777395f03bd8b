#pragma once

#include <osgField/Field.h>

#include <type_traits>
#include <typeinfo>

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
        const Derived& self = static_cast<const Derived&>(*this);
        // fed by a field of its own input type, the value is copied
        // without asking how; unless the kind updates its own way
        if constexpr (std::is_same_v<decltype(&Derived::update), void (FilterField::*)(double)>)
            if (typeid(self) == typeid(Derived) && this->copiesInput())
                return &Field::template updateEach<Derived, Copying>;
        return Field::updateRunOf(self);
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

private:
    /** The step of a run of fields whose input gives In. */
    struct Copying
    {
        static void apply(Derived& field, double)
        {
            field._operand = *static_cast<const In*>(field.getInputValue());
            field._value = field.compute(field._operand);
        }
    };
};

} // namespace osgField

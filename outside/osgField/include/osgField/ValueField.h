#pragma once

#include <osgField/Field.h>
#include <osgField/ValueTraits.h>

namespace osgField {

/** A field holding one value of type T. Without an input it keeps the value
 *  it was given (setValue, or the inspector), so it serves as a constant at
 *  the start of a chain; with one it takes the input's value, converted. */
template<class T>
class ValueField : public Field
{
public:
    ValueField() = default;
    ValueField(const ValueField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : Field(other, copyop), _value(other._value)
    {
    }

    osg::Object* cloneType() const override { return new ValueField(); }
    osg::Object* clone(const osg::CopyOp& copyop) const override { return new ValueField(*this, copyop); }
    bool isSameKindAs(const osg::Object* object) const override
    {
        return dynamic_cast<const ValueField*>(object) != nullptr;
    }
    const char* libraryName() const override { return "osgField"; }
    const char* className() const override { return ValueTraits<T>::className(); }

    std::string getTypeName() const override { return ValueTraits<T>::typeName(); }
    std::string getInputTypeName() const override { return ValueTraits<T>::typeName(); }
    osgIntrospection::Value getOutputValue() const override { return osgIntrospection::Value(_value); }

    const T& getValue() const { return _value; }
    void setValue(const T& value) { _value = value; }

    void update(double) override
    {
        if (!hasInput())
            return;
        osgIntrospection::Value input = readInput();
        if (const T* value = input.template getIf<T>())
            _value = *value;
    }

protected:
    ~ValueField() override = default;

private:
    T _value{};
};

typedef ValueField<bool> BoolField;
typedef ValueField<int> IntField;
typedef ValueField<float> FloatField;
typedef ValueField<double> DoubleField;
typedef ValueField<osg::Vec2f> Vec2Field;
typedef ValueField<osg::Vec3f> Vec3Field;
typedef ValueField<osg::Vec4f> Vec4Field;
typedef ValueField<osg::Quat> QuatField;
typedef ValueField<osg::Matrixd> MatrixField;
typedef ValueField<std::string> StringField;

} // namespace osgField

#pragma once

#include <osgField/Field.h>

namespace osgField {

/** Kind and class names of the value fields. */
template<class T>
struct ValueFieldNames;

#define OSGFIELD_VALUE_FIELD_NAMES(TYPE, KIND)                                                                      \
    template<>                                                                                                       \
    struct ValueFieldNames<TYPE>                                                                                     \
    {                                                                                                                \
        static const char* kindName() { return KIND; }                                                               \
        static const char* className() { return KIND "Field"; }                                                      \
    };

OSGFIELD_VALUE_FIELD_NAMES(bool, "Bool")
OSGFIELD_VALUE_FIELD_NAMES(int, "Int")
OSGFIELD_VALUE_FIELD_NAMES(float, "Float")
OSGFIELD_VALUE_FIELD_NAMES(double, "Double")
OSGFIELD_VALUE_FIELD_NAMES(osg::Vec2f, "Vec2")
OSGFIELD_VALUE_FIELD_NAMES(osg::Vec3f, "Vec3")
OSGFIELD_VALUE_FIELD_NAMES(osg::Vec4f, "Vec4")
OSGFIELD_VALUE_FIELD_NAMES(osg::Quat, "Quat")
OSGFIELD_VALUE_FIELD_NAMES(osg::Matrixd, "Matrix")
OSGFIELD_VALUE_FIELD_NAMES(std::string, "String")

#undef OSGFIELD_VALUE_FIELD_NAMES

/** A field holding one value of type T. Without an input it keeps the value
 *  it was given (setValue, or the inspector): a constant at the start of a
 *  chain. With one it takes the input's value, converted: a probe that
 *  shows what flows, or a converter to T. */
template<class T>
class ValueField : public Field
{
public:
    ValueField() { setTypes(ValueType::of<T>(), ValueType::of<T>(), &_value); }
    ValueField(const ValueField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : Field(other, copyop), _value(other._value)
    {
        setTypes(ValueType::of<T>(), ValueType::of<T>(), &_value);
    }

    osg::Object* cloneType() const override { return new ValueField(); }
    osg::Object* clone(const osg::CopyOp& copyop) const override { return new ValueField(*this, copyop); }
    bool isSameKindAs(const osg::Object* object) const override
    {
        return dynamic_cast<const ValueField*>(object) != nullptr;
    }
    const char* libraryName() const override { return "osgField"; }
    const char* className() const override { return ValueFieldNames<T>::className(); }

    const T& getValue() const { return _value; }
    void setValue(const T& value) { _value = value; }

    void update(double) override { readInputAs(&_value); }
    UpdateRun getUpdateRun() const override { return updateRunOf(*this); }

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

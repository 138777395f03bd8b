#pragma once

#include <osgField/Field.h>

#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace osgField {

/** A field kind: its name and a prototype field that new fields of the
 *  kind are copied from. */
class FieldWrapper : public osg::Referenced
{
public:
    FieldWrapper(const std::string& name, Field* prototype) : _name(name), _prototype(prototype) {}

    const std::string& getName() const { return _name; }
    Field* getProtoType() const { return _prototype.get(); }

protected:
    ~FieldWrapper() override = default;

private:
    std::string _name;
    osg::ref_ptr<Field> _prototype;
};

/** The field kinds and the value types they handle.
 *
 *  The kinds, in this order: time ("LocalTime", "Cycle", "Counter"),
 *  oscillators ("Sine", "Triangle", "Square", "Sawtooth"), scalar math
 *  ("ScaleOffset", "Clamp", "Step", "Threshold", "Modulo", "Expression"),
 *  interpolators ("ScalarInterpolator", "Vec3Interpolator",
 *  "Vec4Interpolator", "RotationInterpolator"), rotations
 *  ("AxisAngleRotation", "HeadingPitchRoll"), matrices
 *  ("TranslationMatrix", "RotationMatrix", "ScaleMatrix"), spreads
 *  ("SpreadVec3", "SpreadVec4"), number conversions ("DoubleToInt",
 *  "IntToDouble", "DoubleToFloat", "FloatToDouble", "DoubleToBool",
 *  "BoolToDouble", "IntToBool", "BoolToInt"), "Text", and the value fields
 *  ("Bool", "Int", "Float", "Double", "Vec2", "Vec3", "Vec4", "Quat",
 *  "Matrix", "String"). Each kind's settings are reflected properties of
 *  its class, so the inspector shows and edits them. */
class Registry : public osg::Referenced
{
public:
    static Registry* instance();

    unsigned int getNumFieldWrappers() const { return static_cast<unsigned int>(_wrappers.size()); }
    FieldWrapper* getFieldWrapper(unsigned int index) const;
    FieldWrapper* findFieldWrapper(const std::string& name) const;
    /** Adds a kind at the end; a kind of the same name is replaced in place. */
    void addFieldWrapper(FieldWrapper* wrapper);
    /** The kind name of a field: the wrapper whose prototype is of the same
     *  class; empty for property fields, the global time and unknown classes. */
    std::string getKindName(const Field* field) const;

    /** Every value type name, in ValueType::getTypes() order. */
    std::vector<std::string> getTypeNames() const;
    /** The types `field` takes, its own input type first, then every other
     *  value type that converts to it. Empty for a field that takes no input. */
    std::vector<std::string> getInputTypeNames(const Field* field) const;
    /** The types `field` gives, its own output type first, then every other
     *  value type it converts to. Empty for a field that gives nothing. */
    std::vector<std::string> getOutputTypeNames(const Field* field) const;
    /** True when properties of this reflected type can become property
     *  fields: an enumeration, or a type whose values flow as a value type. */
    bool isPropertyType(const std::string& typeName) const;

protected:
    Registry();
    ~Registry() override;

private:
    void addBuiltInKinds();

    std::vector<osg::ref_ptr<FieldWrapper>> _wrappers;
};

} // namespace osgField

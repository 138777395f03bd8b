#pragma once

#include <osgField/Field.h>

#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace osgField {

/** A field kind: its name and a prototype field to clone. */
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
 *  The kinds, in this order: the value fields "Bool", "Int", "Float",
 *  "Double", "Vec2", "Vec3", "Vec4", "Quat", "Matrix", "String"; then the
 *  operators "Sine", "Scale", "Offset", "Modulo" (number to number),
 *  "ComposeVec2", "ComposeVec3", "ComposeVec4" (number into one component of
 *  a vector), "Rotation" (angle to osg::Quat), "RotationMatrix" (angle to
 *  osg::Matrixd), "TranslationMatrix" (osg::Vec3f to osg::Matrixd) and
 *  "Text" (number to std::string).
 *
 *  Type names are the reflection layer's qualified names. A property of any
 *  plain reflected type that one of the kinds' values converts to can be
 *  bound by a property field: every integer and floating-point width, vectors
 *  of every precision, osg::Matrixf, osg::Plane, osgText::String, enumerations. */
class Registry : public osg::Referenced
{
public:
    static Registry* instance();

    unsigned int getNumFieldWrappers() const { return static_cast<unsigned int>(_wrappers.size()); }
    FieldWrapper* getFieldWrapper(unsigned int index) const;
    FieldWrapper* findFieldWrapper(const std::string& name) const;
    /** Adds a kind at the end; a kind of the same name is replaced in place. */
    void addFieldWrapper(FieldWrapper* wrapper);

    /** The type each kind gives, in kind order: a type given by several kinds
     *  is listed once for each. */
    std::vector<std::string> getTypeNames() const;
    /** The types `field` takes, best first: the kinds' type that stands for
     *  its input type (the type itself, else int for integers and
     *  enumerations, double for floating point, else the first kinds' type
     *  that converts to it), then every other kinds' type that converts to it.
     *  Empty for a field that takes no input. */
    std::vector<std::string> getInputTypeNames(const Field* field) const;
    /** The types `field` gives: its own type first, then every other kinds'
     *  type it converts to. Empty for a field that gives nothing. */
    std::vector<std::string> getOutputTypeNames(const Field* field) const;
    /** True when properties of this reflected type can become property
     *  fields: an enumeration, or a plain type a kinds' type converts to. */
    bool isPropertyType(const std::string& typeName) const;

protected:
    Registry();
    ~Registry() override;

private:
    void addBuiltInKinds();
    /** The kinds' types, each once, in kind order. */
    std::vector<std::string> getDistinctTypeNames() const;
    std::string getStandInTypeName(const std::string& typeName) const;

    std::vector<osg::ref_ptr<FieldWrapper>> _wrappers;
};

} // namespace osgField

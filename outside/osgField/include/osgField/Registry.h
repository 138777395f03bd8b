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

/** The field kinds and the value types they handle. */
class Registry : public osg::Referenced
{
public:
    static Registry* instance();

    unsigned int getNumFieldWrappers() const { return static_cast<unsigned int>(_wrappers.size()); }
    FieldWrapper* getFieldWrapper(unsigned int index) const;
    FieldWrapper* findFieldWrapper(const std::string& name) const;
    void addFieldWrapper(FieldWrapper* wrapper);

    /** Every value type name of the registered kinds. */
    std::vector<std::string> getTypeNames() const;
    /** The types `field` takes as input, and gives as output. */
    std::vector<std::string> getInputTypeNames(const Field* field) const;
    std::vector<std::string> getOutputTypeNames(const Field* field) const;
    /** True when properties of this reflected type can become property fields. */
    bool isPropertyType(const std::string& typeName) const;

protected:
    Registry();
    ~Registry() override;

private:
    std::vector<osg::ref_ptr<FieldWrapper>> _wrappers;
};

} // namespace osgField

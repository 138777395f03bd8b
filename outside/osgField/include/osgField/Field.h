#pragma once

#include <osg/Object>
#include <osg/observer_ptr>

#include <string>
#include <vector>

namespace osgField {

/** A node of a data-flow chain: at most one input field, any number of output
 *  fields. On every update a field takes its input's value (converted to its
 *  own type) and passes its value on to its outputs. */
class Field : public osg::Object
{
public:
    Field();
    Field(const Field& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, Field);

    /** Name of the value type the field holds ("float", "osg::Vec3f", ...). */
    virtual std::string getTypeName() const { return std::string(); }

    bool hasInput() const { return _input.valid(); }
    Field* getInput() const { return _input.get(); }
    void disconnectInput();

    unsigned int getNumOutputFields() const { return static_cast<unsigned int>(_outputs.size()); }
    Field* getOutputField(unsigned int index) const;

    /** True when making `other` this field's input would close a loop. */
    bool isLoopConnection(const Field* other) const;

    /** Whether `source` may become this field's input. */
    virtual bool acceptsInput(const Field* source) const;
    /** Make `source` this field's input (replacing any earlier one). */
    virtual bool connectInput(Field* source);
    /** Whether a field of this kind fits the value type `typeName`. */
    virtual bool matchesType(const std::string& typeName) const;

    /** Take the input's value and compute this field's value for `time`. */
    virtual void update(double time);

protected:
    ~Field() override;

    osg::observer_ptr<Field> _input;
    std::vector<osg::observer_ptr<Field>> _outputs;
};

} // namespace osgField

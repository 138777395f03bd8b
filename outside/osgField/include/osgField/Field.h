#pragma once

#include <osgIntrospection/Value.h>

#include <osg/Object>
#include <osg/observer_ptr>

#include <string>
#include <vector>

namespace osgField {

/** A node of a data-flow chain: at most one input field, any number of output
 *  fields.
 *
 *  Every field gives one value of one type (getTypeName, getOutputValue) and
 *  takes, from its input, values of one type (getInputTypeName; empty for a
 *  field that takes none). On update a field reads its input's value,
 *  converted to its input type through the reflection layer (ValueConversion),
 *  and computes its own value from it; the manager updates a chain from its
 *  start, so a field always sees the value its input computed in the same
 *  update. A field whose input went away keeps its last value.
 *
 *  Connections are kept on both sides: the input by a weak reference, the
 *  outputs by weak references in connection order. A field never holds a
 *  reference to another field; the manager owns them. */
class Field : public osg::Object
{
public:
    Field();
    Field(const Field& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, Field);

    /** Name of the value type the field gives ("double", "osg::Vec3f", ...);
     *  empty for the bare field, which gives nothing. */
    virtual std::string getTypeName() const { return std::string(); }
    /** Name of the value type the field takes from its input; empty when it takes no input. */
    virtual std::string getInputTypeName() const { return std::string(); }
    /** The field's current value, boxed; empty when it has none. */
    virtual osgIntrospection::Value getOutputValue() const { return osgIntrospection::Value(); }

    bool hasInput() const { return _input.valid(); }
    Field* getInput() const { return _input.get(); }
    /** Breaks the connection to the input, on both sides. */
    void disconnectInput();

    /** Breaks the connections to every output, on both sides. */
    void disconnectOutputs();

    unsigned int getNumOutputFields() const { return static_cast<unsigned int>(_outputs.size()); }
    Field* getOutputField(unsigned int index) const;

    /** True when `other` is this field or takes its value, directly or down
     *  a chain, from this field: making `other` this field's input would then
     *  close a loop. Asked the other way round, it tells that this field is
     *  already upstream of `other`. */
    bool isLoopConnection(const Field* other) const;

    /** Whether `source` may become this field's input: another field, no loop,
     *  and the source's value converts to this field's input type. */
    virtual bool acceptsInput(const Field* source) const;
    /** Makes `source` this field's input, replacing any earlier one; false
     *  (and nothing changed) when acceptsInput refuses it. */
    virtual bool connectInput(Field* source);
    /** Whether this field, as a kind's prototype, gives values of the type
     *  `typeName`: the kinds listed for a type are those that can feed it. */
    virtual bool matchesType(const std::string& typeName) const;

    /** Reads the input and computes this field's value for `time` (seconds). */
    virtual void update(double time);

    /** Reports `message` on the notify stream, only the first time for this
     *  field (a failing field would otherwise repeat it every frame). */
    void reportError(const std::string& message);
    bool hasReportedError() const { return _errorReported; }

protected:
    ~Field() override;

    /** The input's value converted to getInputTypeName(); empty without an
     *  input or when it does not convert (reported once). */
    osgIntrospection::Value readInput();

private:
    osg::observer_ptr<Field> _input;
    std::vector<osg::observer_ptr<Field>> _outputs;
    bool _errorReported = false;
};

} // namespace osgField

#pragma once

#include <osgField/ValueType.h>

#include <osg/Object>

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace osgField {

/** A node of a data-flow chain: at most one input field, any number of
 *  output fields (the fields that take this one as their input).
 *
 *  A field gives values of one type (getOutputType, null for a field that
 *  gives nothing) and takes values of one type from its input
 *  (getInputType, null for a field that takes none). Its value lives
 *  unboxed in the field; a connection keeps the converter from the source's
 *  type to this field's input type, chosen once when it is made (none when
 *  the types are the same), so reading the input is a copy or one call.
 *  The manager updates a chain from its start, so a field always sees the
 *  value its input computed in the same update.
 *
 *  Connections are kept on both sides by plain pointers and broken on both
 *  sides when either field goes away; fields never keep each other alive
 *  (the manager owns them). */
class Field : public osg::Object
{
public:
    Field();
    /** A copy is a new, unconnected field of the same kind and settings. */
    Field(const Field& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, Field);

    const ValueType* getOutputType() const { return _outputType; }
    const ValueType* getInputType() const { return _inputType; }
    /** The output type's name; empty when the field gives nothing. */
    std::string getTypeName() const;
    /** The input type's name; empty when the field takes no input. */
    std::string getInputTypeName() const;
    /** The current value, a getOutputType() object; null when none. */
    const void* getOutputData() const { return _output; }
    /** The current value as text (ValueType::toText); empty when none. */
    std::string getValueText() const;

    bool hasInput() const { return _input != nullptr; }
    Field* getInput() const { return _input; }
    /** Breaks the connection to the input, on both sides. */
    void disconnectInput();
    /** Breaks the connections to every output, on both sides. */
    void disconnectOutputs();

    unsigned int getNumOutputFields() const { return _outputs ? static_cast<unsigned int>(_outputs->size()) : 0u; }
    Field* getOutputField(unsigned int index) const
    {
        return index < getNumOutputFields() ? (*_outputs)[index] : nullptr;
    }

    /** True when `other` is this field or takes its value, directly or down
     *  a chain, from this field: making `other` this field's input would then
     *  close a loop. Asked the other way round, it tells that this field is
     *  already upstream of `other`. */
    bool isLoopConnection(const Field* other) const;

    /** Whether `source` may become this field's input: another field that
     *  gives values, no loop, and a conversion from its type to this
     *  field's input type. */
    virtual bool acceptsInput(const Field* source) const;
    /** Makes `source` this field's input, replacing any earlier one; false
     *  (and nothing changed) when acceptsInput refuses it. */
    virtual bool connectInput(Field* source);
    /** Whether this field, as a kind's prototype, can feed a field taking
     *  values of the type `typeName`: its output converts to that type. */
    virtual bool matchesType(const std::string& typeName) const;

    /** Reads the input and computes this field's value for the frame at
     *  `time` (seconds). */
    virtual void update(double time);

    /** Updates `fields[index]` to `fields[end - 1]`, fields of one kind,
     *  moving `index` past each field once it is done: when a field throws,
     *  `index` names it, and the caller reports it and goes on after it. */
    typedef void (*UpdateRun)(Field* const* fields, std::size_t& index, std::size_t end, double time);
    /** How many fields past `end` the array given to an UpdateRun holds: a
     *  run asks for the memory of the fields ahead while it works. */
    static const std::size_t runLookahead = 16;
    /** What updates a run of fields of this one's kind with a single call
     *  (no virtual call per field); null for a field updated on its own.
     *  Fields giving the same function may share a run. */
    virtual UpdateRun getUpdateRun() const;

    /** Reports `message` on the notify stream, once until the field's
     *  connections change (a failing field would otherwise repeat it every
     *  frame). */
    void reportError(const std::string& message) const;

    /** Fields live side by side in memory of their own (see FieldMemory),
     *  each on cache-line boundaries, where what an update reads lies on
     *  one line. */
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    /** Counts every change of any connection in the process: the manager
     *  plans its update order again when it moved. */
    static unsigned int getTopologyVersion() { return s_topologyVersion; }

protected:
    ~Field() override;

    /** Declares the field's types and the storage of its value (a member of
     *  the subclass, of the output type). Called by every constructor of a
     *  subclass, copies included. */
    void setTypes(const ValueType* inputType, const ValueType* outputType, void* output);

    /** Copies the input's value, converted, into `value` (an input-type
     *  object); false without an input. */
    bool readInput(void* value) const
    {
        if (!_inputValue)
            return false;
        if (_convert)
            _convert(_inputValue, value);
        else
            _inputType->copy(_inputValue, value);
        return true;
    }

    /** The input's own value, of the input's output type (not converted);
     *  null without an input. */
    const void* getInputValue() const { return _inputValue; }

    /** readInput for an input-type value of C++ type T: a value of the
     *  same type is copied in place, without a call. */
    template<class T>
    bool readInputAs(T* value) const
    {
        if (!_inputValue)
            return false;
        if (!_convert)
            *value = *static_cast<const T*>(_inputValue);
        else
            _convert(_inputValue, value);
        return true;
    }

    static void topologyChanged() { ++s_topologyVersion; }

    /** getUpdateRun for a field of class Kind: Kind's own update called on
     *  each field of the run; null when `field` is of a class derived from
     *  Kind, which may update otherwise. */
    template<class Kind>
    static UpdateRun updateRunOf(const Kind& field)
    {
        return typeid(field) == typeid(Kind) ? &updateEach<Kind, Updating<Kind>> : nullptr;
    }

    /** A run of fields of class Kind that calls Step::apply(field, time) on
     *  each field in place of its update: for a kind to update the fields
     *  its getUpdateRun knows more of (an input of its own type, say). The
     *  manager plans again after any change of a connection, so a step may
     *  rely on the connections of the fields when the run was given. */
    template<class Kind, class Step>
    static void updateEach(Field* const* fields, std::size_t& index, std::size_t end, double time)
    {
        Progress progress{index, index};
        for (std::size_t& i = progress.at; i < end; ++i)
        {
            // a field's own work is a few nanoseconds, less than fetching
            // it: the fields ahead are asked for while this one works
            __builtin_prefetch(&fields[i + runLookahead]->_inputValue);
            Step::apply(static_cast<Kind&>(*fields[i]), time);
        }
    }

    /** Whether the input gives this field's own input type, copied as it
     *  is; false without an input. */
    bool copiesInput() const { return _inputValue && !_convert; }

private:
    // what connecting, showing and telling read
    const ValueType* _inputType = nullptr;
    const ValueType* _outputType = nullptr;
    void* _output = nullptr;
    Field* _input = nullptr;
    /** Made with the first output: most fields feed one field or none. */
    std::unique_ptr<std::vector<Field*>> _outputs;
    mutable bool _errorReported = false;

    // what every update reads: they start a cache line, and the members of
    // a kind's class follow them on it, so that updating a field of the
    // library's kinds reads one line of it (or two, for the largest)
    /** The input's value, read without going through the input. */
    alignas(64) const void* _inputValue = nullptr;
    /** From the input's type to this field's input type; null when they
     *  are the same and the value is copied. */
    Converter _convert = nullptr;

    /** Counts a run's progress where the loop can keep it in a register,
     *  and hands it out when the loop ends, by a throw too. */
    struct Progress
    {
        std::size_t& out;
        std::size_t at;
        ~Progress() { out = at; }
    };

    /** The step of a run that calls Kind's own update. */
    template<class Kind>
    struct Updating
    {
        static void apply(Kind& field, double time) { field.Kind::update(time); }
    };

    static unsigned int s_topologyVersion;
};

} // namespace osgField

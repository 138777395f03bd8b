#pragma once

#include <osgField/ElapsedTime.h>
#include <osgField/PropertyField.h>

#include <osg/ref_ptr>
#include <string>
#include <unordered_set>
#include <vector>

namespace osgField {

/** Holds every field and advances them once per frame.
 *
 *  Fields stay in the order they were made (removing one keeps the order of
 *  the rest), so getField(i) lists them the same way on every pass. The
 *  global time is not among them: it is always there, apart, and survives
 *  clear(). */
class Manager : public osg::Referenced
{
public:
    static Manager* instance();

    /** A new field of the kind named `kindName` (a field wrapper's name), a
     *  copy of the kind's prototype; null for an unknown kind. */
    Field* createField(const std::string& kindName);
    /** A new property field bound to `propertyName` of `object` (index -1
     *  when the property is not indexed, else the index value: an
     *  enumeration's value or a number, or an array item's position). Null
     *  when it cannot be bound (see PropertyField::isBound). */
    PropertyField* createProperty(osg::Referenced* object, const std::string& propertyName, int index);
    /** Takes a field made elsewhere (a copy, a file reader) into the manager. */
    void addField(Field* field);

    unsigned int getNumFields() const { return static_cast<unsigned int>(_fields.size()); }
    Field* getField(unsigned int index) const;
    /** Takes `field` out, with its connections on both sides broken: the
     *  fields it fed start chains of their own. */
    void removeField(Field* field);

    /** Whether a property field is bound to that property of that object. */
    bool hasProperty(osg::Referenced* object, const std::string& propertyName, int index) const;

    ElapsedTime* getGlobalTime() const { return _globalTime.get(); }

    /** Advance every chain to `time` (seconds), each field once and after
     *  the field it takes its value from: first the global time and the
     *  fields down from it, then, in field order, each field without input
     *  and the fields down from it (so a property field that starts a chain
     *  reads what the chains before it wrote in the same update). Nothing
     *  escapes: an error of a field is reported once and the other fields
     *  go on. */
    void update(double time);

    /** The order update() runs the fields in; planned again only after a
     *  field or a connection changed. Down from each start it goes level by
     *  level (all the fields one step from the start, then two steps, ...),
     *  and within a level kind by kind: neighbouring updates belong to
     *  different chains and do not wait on each other, and fields of one
     *  kind are updated together by one call (Field::getUpdateRun). */
    const std::vector<Field*>& getUpdateOrder();

    /** Remove every field but the global time, which loses its outputs. */
    void clear();

protected:
    Manager();
    ~Manager() override;

private:
    /** Fields of the update order updated by one call. */
    struct Run
    {
        Field::UpdateRun update;
        std::size_t begin, end;
    };

    void planUpdateOrder();
    /** Plans the fields down from `start`, level by level. */
    void planFrom(Field* start);
    /** Appends one level to the order, its fields grouped by kind, keeping
     *  their order within a kind. */
    void appendLevel(const std::vector<Field*>& level);

    osg::ref_ptr<ElapsedTime> _globalTime;
    std::vector<osg::ref_ptr<Field>> _fields;
    /** The fields above and the global time, to tell them quickly. */
    std::unordered_set<const Field*> _managed;
    std::vector<Field*> _order;
    std::vector<Run> _runs;
    /** The order and runLookahead fields more, for the runs to look ahead. */
    std::vector<Field*> _schedule;
    bool _orderValid = false;
    unsigned int _orderVersion = 0;
};

} // namespace osgField

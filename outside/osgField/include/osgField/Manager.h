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

    /** Advance every chain to `time` (seconds): the global time first, then,
     *  chain by chain in field order, each field after the field it takes
     *  its value from, each field once. Nothing escapes: an error of a field
     *  is reported once and the other fields go on. */
    void update(double time);

    /** The order update() runs the fields in; planned again only after a
     *  field or a connection changed. */
    const std::vector<Field*>& getUpdateOrder();

    /** Remove every field but the global time, which loses its outputs. */
    void clear();

protected:
    Manager();
    ~Manager() override;

private:
    void planUpdateOrder();

    osg::ref_ptr<ElapsedTime> _globalTime;
    std::vector<osg::ref_ptr<Field>> _fields;
    /** The fields above and the global time, to tell them quickly. */
    std::unordered_set<const Field*> _managed;
    std::vector<Field*> _order;
    bool _orderValid = false;
    unsigned int _orderVersion = 0;
};

} // namespace osgField

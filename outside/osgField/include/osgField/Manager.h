#pragma once

#include <osgField/ElapsedTime.h>
#include <osgField/PropertyField.h>

#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace osgField {

/** Holds every field and advances them once per frame. */
class Manager : public osg::Referenced
{
public:
    static Manager* instance();

    /** A new field of the kind named `kindName` (a field wrapper's name). */
    Field* createField(const std::string& kindName);
    /** A new property field bound to `propertyName` of `object` (index -1
     *  when the property is not indexed), or null when it cannot be bound. */
    PropertyField* createProperty(osg::Referenced* object, const std::string& propertyName, int index);

    unsigned int getNumFields() const { return static_cast<unsigned int>(_fields.size()); }
    Field* getField(unsigned int index) const;
    void removeField(Field* field);

    bool hasProperty(osg::Referenced* object, const std::string& propertyName, int index) const;

    ElapsedTime* getGlobalTime() const { return _globalTime.get(); }

    /** Advance every chain to `time` (seconds). */
    void update(double time);

    /** Remove every field but the global time. */
    void clear();

protected:
    Manager();
    ~Manager() override;

private:
    osg::ref_ptr<ElapsedTime> _globalTime;
    std::vector<osg::ref_ptr<Field>> _fields;
};

} // namespace osgField

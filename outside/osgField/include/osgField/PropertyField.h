#pragma once

#include <osgField/Field.h>

#include <osg/Referenced>
#include <osg/observer_ptr>

namespace osgField {

/** A field bound to one reflected property of an object: its value is the
 *  property's, and a value that reaches it from its input is written into it. */
class PropertyField : public Field
{
public:
    PropertyField();
    PropertyField(osg::Referenced* object, const std::string& propertyName, int index);
    PropertyField(const PropertyField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, PropertyField);

    osg::Referenced* getObject() const { return _object.get(); }
    const std::string& getPropertyName() const { return _propertyName; }
    int getIndex() const { return _index; }

protected:
    ~PropertyField() override;

private:
    osg::observer_ptr<osg::Referenced> _object;
    std::string _propertyName;
    int _index = -1;
};

} // namespace osgField

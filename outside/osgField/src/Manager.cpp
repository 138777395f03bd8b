#include <osgField/Manager.h>
#include <osgField/Registry.h>

#include <algorithm>

namespace osgField {

Manager* Manager::instance()
{
    static osg::ref_ptr<Manager> manager = new Manager;
    return manager.get();
}

Manager::Manager() : _globalTime(new ElapsedTime) {}
Manager::~Manager() = default;

Field* Manager::createField(const std::string& kindName)
{
    FieldWrapper* wrapper = Registry::instance()->findFieldWrapper(kindName);
    if (!wrapper || !wrapper->getProtoType())
        return nullptr;
    osg::ref_ptr<Field> field = dynamic_cast<Field*>(wrapper->getProtoType()->clone(osg::CopyOp::DEEP_COPY_ALL));
    if (!field.valid())
        return nullptr;
    _fields.push_back(field);
    return field.get();
}

PropertyField* Manager::createProperty(osg::Referenced* object, const std::string& propertyName, int index)
{
    if (!object || propertyName.empty())
        return nullptr;
    osg::ref_ptr<PropertyField> field = new PropertyField(object, propertyName, index);
    _fields.push_back(field.get());
    return field.get();
}

Field* Manager::getField(unsigned int index) const
{
    return index < _fields.size() ? _fields[index].get() : nullptr;
}

void Manager::removeField(Field* field)
{
    if (!field)
        return;
    osg::ref_ptr<Field> keep = field;
    field->disconnectInput();
    while (field->getNumOutputFields() > 0)
        field->getOutputField(0)->disconnectInput();
    _fields.erase(std::remove(_fields.begin(), _fields.end(), keep), _fields.end());
}

bool Manager::hasProperty(osg::Referenced* object, const std::string& propertyName, int index) const
{
    for (const auto& field : _fields)
    {
        const PropertyField* property = dynamic_cast<const PropertyField*>(field.get());
        if (property && property->getObject() == object && property->getPropertyName() == propertyName &&
            property->getIndex() == index)
            return true;
    }
    return false;
}

void Manager::update(double time)
{
    _globalTime->update(time);
    for (const auto& field : _fields)
        field->update(time);
}

void Manager::clear()
{
    _fields.clear();
}

} // namespace osgField

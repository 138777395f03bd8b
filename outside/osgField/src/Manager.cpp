#include <osgField/Manager.h>
#include <osgField/Registry.h>

#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Type.h>

#include <algorithm>
#include <exception>
#include <unordered_set>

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
    if (!field->isBound())
        return nullptr;
    const osgIntrospection::Type& type = field->getPropertyInfo()->getPropertyType();
    if (!Registry::instance()->isPropertyType(type.getQualifiedName()))
        return nullptr;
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
    field->disconnectOutputs();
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

std::vector<Field*> Manager::getUpdateOrder() const
{
    std::unordered_set<const Field*> managed;
    managed.insert(_globalTime.get());
    for (const auto& field : _fields)
        managed.insert(field.get());

    std::vector<Field*> order;
    std::unordered_set<const Field*> visited;
    // depth first from each start: a field's input is always run before it
    std::vector<Field*> stack;
    auto walk = [&](Field* start) {
        stack.push_back(start);
        while (!stack.empty())
        {
            Field* field = stack.back();
            stack.pop_back();
            if (!visited.insert(field).second)
                continue;
            order.push_back(field);
            for (unsigned int i = field->getNumOutputFields(); i-- > 0;)
            {
                Field* output = field->getOutputField(i);
                if (output && managed.count(output))
                    stack.push_back(output);
            }
        }
    };
    walk(_globalTime.get());
    for (const auto& field : _fields)
    {
        Field* input = field->getInput();
        if (!input || !managed.count(input))
            walk(field.get());
    }
    return order;
}

void Manager::update(double time)
{
    for (Field* field : getUpdateOrder())
    {
        try
        {
            field->update(time);
        }
        catch (const std::exception& error)
        {
            field->reportError(error.what());
        }
        catch (...)
        {
            field->reportError("unknown error");
        }
    }
}

void Manager::clear()
{
    while (!_fields.empty())
        removeField(_fields.back().get());
}

} // namespace osgField

#include <osgField/Manager.h>
#include <osgField/Registry.h>

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace osgField {

namespace {

/** How many fields ahead update() asks for the next field's memory. */
const std::size_t prefetchDistance = 8;

/** Asks for the first cache lines of a field, where the members its update
 *  reads lie. */
inline void prefetchField(const Field* field)
{
    const char* start = reinterpret_cast<const char*>(field);
    for (int line = 0; line < 4; ++line)
        __builtin_prefetch(start + 64 * line);
}

} // namespace

Manager* Manager::instance()
{
    static osg::ref_ptr<Manager> manager = new Manager;
    return manager.get();
}

Manager::Manager() : _globalTime(new ElapsedTime)
{
    _managed.insert(_globalTime.get());
}

Manager::~Manager()
{
    clear();
}

Field* Manager::createField(const std::string& kindName)
{
    FieldWrapper* wrapper = Registry::instance()->findFieldWrapper(kindName);
    if (!wrapper || !wrapper->getProtoType())
        return nullptr;
    osg::ref_ptr<Field> field = dynamic_cast<Field*>(wrapper->getProtoType()->clone(osg::CopyOp::DEEP_COPY_ALL));
    if (!field.valid())
        return nullptr;
    addField(field.get());
    return field.get();
}

PropertyField* Manager::createProperty(osg::Referenced* object, const std::string& propertyName, int index)
{
    if (!object || propertyName.empty())
        return nullptr;
    osg::ref_ptr<PropertyField> field = new PropertyField(object, propertyName, index);
    if (!field->isBound())
        return nullptr;
    addField(field.get());
    return field.get();
}

void Manager::addField(Field* field)
{
    if (!field || !_managed.insert(field).second)
        return;
    _fields.push_back(field);
    _orderValid = false;
}

Field* Manager::getField(unsigned int index) const
{
    return index < _fields.size() ? _fields[index].get() : nullptr;
}

void Manager::removeField(Field* field)
{
    if (!field || field == _globalTime.get())
        return;
    osg::ref_ptr<Field> keep = field;
    auto found = std::find(_fields.begin(), _fields.end(), keep);
    if (found == _fields.end())
        return;
    field->disconnectInput();
    field->disconnectOutputs();
    _fields.erase(found);
    _managed.erase(field);
    _orderValid = false;
}

bool Manager::hasProperty(osg::Referenced* object, const std::string& propertyName, int index) const
{
    if (!object)
        return false;
    for (const auto& field : _fields)
    {
        const PropertyField* property = dynamic_cast<const PropertyField*>(field.get());
        if (property && property->getObject() == object && property->getIndex() == index &&
            property->getPropertyName() == propertyName)
            return true;
    }
    return false;
}

void Manager::planUpdateOrder()
{
    const std::unordered_set<const Field*>& managed = _managed;
    _order.clear();
    _order.reserve(_managed.size());
    // depth first from each start: a field's input always runs before it
    std::vector<Field*> stack;
    auto walk = [&](Field* start) {
        stack.push_back(start);
        while (!stack.empty())
        {
            Field* field = stack.back();
            stack.pop_back();
            _order.push_back(field);
            for (unsigned int i = field->getNumOutputFields(); i-- > 0;)
            {
                Field* output = field->getOutputField(i);
                if (managed.count(output))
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
    _orderValid = true;
    _orderVersion = Field::getTopologyVersion();
}

const std::vector<Field*>& Manager::getUpdateOrder()
{
    if (!_orderValid || _orderVersion != Field::getTopologyVersion())
        planUpdateOrder();
    return _order;
}

void Manager::update(double time)
{
    // a field's own work is a few nanoseconds, less than fetching it from
    // memory: the fields a few steps ahead are asked for while this one runs
    const std::vector<Field*>& order = getUpdateOrder();
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + prefetchDistance < count)
            prefetchField(order[i + prefetchDistance]);
        // asked for half the distance ago, the field in between is near
        if (i + prefetchDistance / 2 < count)
            if (const void* hint = order[i + prefetchDistance / 2]->getUpdateHint())
                __builtin_prefetch(hint);
        Field* field = order[i];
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
    std::vector<osg::ref_ptr<Field>> fields;
    fields.swap(_fields);
    _managed.clear();
    _managed.insert(_globalTime.get());
    for (auto& field : fields)
    {
        field->disconnectInput();
        field->disconnectOutputs();
    }
    _globalTime->disconnectOutputs();
    _orderValid = false;
}

} // namespace osgField

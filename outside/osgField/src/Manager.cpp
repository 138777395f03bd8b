/*
 * Owns the fields and updates them so that each planned field comes after its input. The plan is
 * made breadth first from the global time and from the fields without a managed input, and the
 * fields of one level are grouped by their update function. It is kept until a field is added or
 * removed or the topology version changes, and update then only walks its runs. The set of managed
 * fields holds the listed fields and the global time, and must change together with the list.
 */
#include <osgField/Manager.h>
#include <osgField/Registry.h>

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace osgField {

namespace {

/** The run of fields that have none of their own: one virtual call each. */
void updateSingly(Field* const* fields, std::size_t& index, std::size_t end, double time)
{
    // The index belongs to the caller and moves on only after a field has returned. When one
    // throws, it still points at that field, which Manager::update relies on.
    for (; index < end; ++index)
        fields[index]->update(time);
}

Field::UpdateRun runOf(const Field* field)
{
    Field::UpdateRun run = field->getUpdateRun();
    return run ? run : &updateSingly;
}

} // namespace

Manager* Manager::instance()
{
    static osg::ref_ptr<Manager> manager = new Manager;
    return manager.get();
}

Manager::Manager() : _globalTime(new ElapsedTime)
{
    // The global time is managed but not listed, so addField refuses it and getField never returns
    // it.
    _managed.insert(_globalTime.get());
}

Manager::~Manager()
{
    clear();
}

// Returns null for an unknown kind. The manager holds the reference to the new field, so the
// pointer is good only as long as the field stays managed or the caller takes a reference.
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
    // A field that found no property to bind to is dropped here with its only local reference and
    // never reaches the list.
    if (!field->isBound())
        return nullptr;
    addField(field.get());
    return field.get();
}

void Manager::addField(Field* field)
{
    // The insertion fails for a field that is managed already, so adding one twice changes
    // nothing.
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
    // The list may hold the last reference, and the field is still used after it is erased there.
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
    _order.clear();
    _order.reserve(_managed.size());
    _runs.clear();
    planFrom(_globalTime.get());
    for (const auto& field : _fields)
    {
        Field* input = field->getInput();
        // A field with a managed input is reached from that input. Starting from it as well would
        // plan it twice.
        if (!input || !_managed.count(input))
            planFrom(field.get());
    }
    // The extra entries give a run that looks ahead valid pointers past the last field. No run
    // extends over them, so they are not updated.
    _schedule = _order;
    _schedule.resize(_order.size() + Field::runLookahead, _globalTime.get());
    _orderValid = true;
    _orderVersion = Field::getTopologyVersion();
}

// Goes down level by level. With time feeding A and B, and A feeding C, the order is time, A, B,
// C.
void Manager::planFrom(Field* start)
{
    std::vector<Field*> level{start}, next;
    while (!level.empty())
    {
        appendLevel(level);
        next.clear();
        for (Field* field : level)
            for (unsigned int i = 0; i < field->getNumOutputFields(); ++i)
            {
                Field* output = field->getOutputField(i);
                if (_managed.count(output))
                    next.push_back(output);
            }
        level.swap(next);
    }
}

// Gathers the fields of a level by update function, in the order the functions first appear: kinds
// X, Y, X become X, X, Y, which makes two runs in place of three.
void Manager::appendLevel(const std::vector<Field*>& level)
{
    std::vector<Field::UpdateRun> runs, kinds;
    runs.reserve(level.size());
    for (Field* field : level)
    {
        runs.push_back(runOf(field));
        if (std::find(kinds.begin(), kinds.end(), runs.back()) == kinds.end())
            kinds.push_back(runs.back());
    }
    for (Field::UpdateRun kind : kinds)
    {
        const std::size_t begin = _order.size();
        for (std::size_t i = 0; i < level.size(); ++i)
            if (runs[i] == kind)
                _order.push_back(level[i]);
        // the fields of one level never feed each other, and a run updates
        // in order: a kind that ends a level and starts the next is one run
        if (!_runs.empty() && _runs.back().update == kind && _runs.back().end == begin)
            _runs.back().end = _order.size();
        else
            _runs.push_back(Run{kind, begin, _order.size()});
    }
}

const std::vector<Field*>& Manager::getUpdateOrder()
{
    if (!_orderValid || _orderVersion != Field::getTopologyVersion())
        planUpdateOrder();
    return _order;
}

void Manager::update(double time)
{
    // Planning may reallocate the schedule, so this has to come before its data is taken.
    getUpdateOrder();
    Field* const* fields = _schedule.data();
    for (const Run& run : _runs)
    {
        std::size_t index = run.begin;
        while (index < run.end)
        {
            // a field that throws is told once and skipped: the rest of its
            // run goes on from the field after it
            try
            {
                run.update(fields, index, run.end, time);
            }
            catch (const std::exception& error)
            {
                fields[index++]->reportError(error.what());
            }
            catch (...)
            {
                fields[index++]->reportError("unknown error");
            }
        }
    }
}

void Manager::clear()
{
    std::vector<osg::ref_ptr<Field>> fields;
    // Emptying the list first keeps the manager consistent while fields are unlinked, and the
    // local references keep all of them alive until the last link is cut.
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

// Edited rows go back into the shown object through its reflected setters;
// a pointer row is not written but followed.
#include "inspector/wxOsgPropGrid.h"

#include "valueprops/OsgValueProperties.h"
#include "valueprops/ValueKindTable.h"

#include <osg/Notify>
#include <osgIntrospection/Exception.h>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Type.h>
#include <osgIntrospection/Value.h>

using osgIntrospection::PropertyInfo;
using osgIntrospection::Type;
using osgIntrospection::Value;

namespace {

/** The row a change is written back through: the outermost composite row
 *  around it (a vector is written whole, a container item by item). */
wxPGProperty* mainRow(wxPGProperty* row)
{
    while (row->GetParent() && !row->GetParent()->IsCategory() && !row->GetParent()->IsRoot())
        row = row->GetParent();
    return row;
}

} // namespace

void wxOsgPropGrid::onPropertyChanged(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    if (!row)
        return;
    if (osgPropertyClassName(row) == "wxOsgPointerProperty")
    {
        // the grid is still inside its own change: show the target afterwards
        CallAfter([this, row]() { followPointer(row); });
        return;
    }
    if (_stateSetRows && _stateSetRows->owns(row))
    {
        stateSetRowChanged(row);
        return;
    }
    wxPGProperty* main = mainRow(row);
    _pending.clear();
    if (osgPropertyClassName(main) == "wxParentProperty")
    {
        // an array is written again item by item as the rows show it; the
        // children of an indexed property only where edited, since two index
        // values may name the same thing (a material's FRONT_AND_BACK would
        // otherwise overwrite the BACK just edited with the front's colour)
        bool indexed = false;
        for (const PropertyRecord& record : _records)
            if (record.id == main && record.info)
                indexed = record.info->isIndexed();
        for (unsigned int i = 0; i < main->GetChildCount(); ++i)
        {
            wxPGProperty* item = main->Item(i);
            if (!indexed || item->HasFlag(wxPG_PROP_MODIFIED))
                writeBack(item, item->GetValue());
        }
    }
    else
        writeBack(main, main->GetValue());
    std::vector<PropertyChange> changes;
    changes.swap(_pending);
    if (!changes.empty() && _changeListener)
        _changeListener(wxString::FromUTF8(changes.front().info->getName().c_str()), changes);
}

void wxOsgPropGrid::followPointer(wxPGProperty* row)
{
    auto target = _pointerTargets.find(row);
    if (target == _pointerTargets.end())
        return;
    osg::ref_ptr<osg::Referenced> object;
    if (!target->second.lock(object) && row->GetValue().GetType() == "OsgPointer")
    {
        const void* address = nullptr;
        getOsgValue(row->GetValue(), address);
        if (address)
        {
            // not a reference-counted scene object: there is nothing to show
            OSG_NOTICE << "Scenewright: the pointer " << row->GetLabel().utf8_str()
                       << " does not lead to an object that can be shown" << std::endl;
            return;
        }
    }
    setObject(object.get(), false, false, false);
}

void wxOsgPropGrid::writeBack(wxPGProperty* row, const wxVariant& value)
{
    if (!_object.valid())
        return;
    const PropertyRecord* record = nullptr;
    for (const PropertyRecord& candidate : _records)
        if (candidate.id == row)
        {
            record = &candidate;
            break;
        }
    if (!record || !record->info || !record->info->canSet() || !row->IsEnabled())
        return;

    const Type& type = record->info->getPropertyType();
    const valueprops::ValueKind* kind = valueprops::findValueKind(type.getQualifiedName());
    Value stored;
    if (kind && kind->writeBack)
        stored = kind->writeBack(value);
    else if (type.isEnum())
        stored = Value(static_cast<int>(valueprops::integerOfVariant(value)));
    else
        return;
    applyRecord(*record, stored);
}

void wxOsgPropGrid::applyRecord(const PropertyRecord& record, const Value& value)
{
    PropertyChange change;
    change.object = _object;
    change.info = record.info;
    change.arrayIndex = record.arrayIndex;
    change.indices = record.indices;
    change.before = PropertyChange::read(_object.get(), *record.info, record.arrayIndex, record.indices);
    if (!PropertyChange::store(_object.get(), *record.info, record.arrayIndex, record.indices, value))
        return;
    // what the setter kept, which may differ from what was entered
    change.after = PropertyChange::read(_object.get(), *record.info, record.arrayIndex, record.indices);
    // a value that cannot be read back cannot be put back either
    if (!change.before.isEmpty() && !change.after.isEmpty())
        _pending.push_back(change);
}

void wxOsgPropGrid::stateSetRowChanged(wxPGProperty* row)
{
    StateSetRows::Edit edit = _stateSetRows->edit(row);
    if (!edit.problem.empty())
        GetGrid()->ShowPropertyError(row, edit.problem);
    const wxString problem = edit.problem;
    if (edit.change)
    {
        osg::ref_ptr<osg::Referenced> shown = _object;
        if (_contentsListener)
            _contentsListener(edit.name, edit.owner.get(), shown.get(), edit.change);
        else
            edit.change();
    }
    if (edit.relist)
    {
        // the grid is still inside its own change: list the rows afterwards,
        // unless another object is shown by then
        osg::observer_ptr<osg::Referenced> shown = _object.get();
        CallAfter([this, shown, problem]() {
            osg::ref_ptr<osg::Referenced> object;
            if (!shown.lock(object) || object.get() != _object.get())
                return;
            showObjectProperties(object.get());
            // the rows went with what they showed: the refusal is said again
            wxPGProperty* first = GetGrid()->GetRoot()->GetChildCount() ? GetGrid()->GetRoot()->Item(0) : nullptr;
            if (!problem.empty() && first)
                GetGrid()->ShowPropertyError(first, problem);
        });
    }
}

/*
 * Handles the menu commands that create, connect and disconnect fields, and the property grid's
 * tool for adding a property field. Each handler takes its subject from the frame's current object
 * or the grid's selected row, asks the user where a choice is needed, and hands the change to the
 * document. Connecting and disconnecting then restore the tree's selection, while a new property
 * field makes the grid load its object again. The enabling of the tool and the command behind it
 * share the same index and type tests, so they agree on which rows qualify.
 */
#include "app/FieldEditCommands.h"
#include "desktop/Utf8Text.h"

#include "app/Scenewright.h"
#include "document/SceneDocument.h"
#include "fields/wxZelFieldConnectDialog.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "fields/wxZelNewFieldDialog.h"
#include "inspector/PropertyRecord.h"
#include "inspector/wxOsgPropGrid.h"

#include <osgField/Manager.h>
#include <osgField/Registry.h>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>

namespace {

// A null object gives null too, so handlers can pass on the frame's current object unchecked.
osgField::Field* asField(osg::Referenced* object)
{
    return dynamic_cast<osgField::Field*>(object);
}

// An enumeration qualifies by itself; the registry is asked about other types only.
bool isFieldType(const osgIntrospection::PropertyInfo& info)
{
    const osgIntrospection::Type& type = info.getPropertyType();
    return type.isEnum() || osgField::Registry::instance()->isPropertyType(type.getQualifiedName());
}

} // namespace

// The bindings hold a pointer to this object, so it must live as long as the frame dispatches
// these events. The grid's events are caught at the frame, picked out by the grid's id.
FieldEditCommands::FieldEditCommands(Scenewright& frame, SceneDocument& document)
    : _frame(frame), _document(document)
{
    _frame.Bind(wxEVT_MENU, &FieldEditCommands::onNewField, this, Scenewright::ID_NEW_FIELD);
    _frame.Bind(wxEVT_MENU, &FieldEditCommands::onConnectField, this, Scenewright::ID_CONNECT_FIELD);
    _frame.Bind(wxEVT_MENU, &FieldEditCommands::onDisconnectField, this, Scenewright::ID_DISCONNECT_FIELD);
    _frame.Bind(wxEVT_PG_SELECTED, &FieldEditCommands::onPropertySelected, this, Scenewright::ID_PROP_GRID);
    _frame.Bind(wxEVT_PROPGRID_COMMAND, &FieldEditCommands::onPropGridCommand, this, Scenewright::ID_PROP_GRID);
}

// Uses the frame's current object, not the field that was changed, so it must run while that
// object is still current.
void FieldEditCommands::reselectField()
{
    if (osgField::Field* current = asField(_frame.getCurrentObject()))
        _frame.getFieldTree()->selectField(current);
}

void FieldEditCommands::onNewField(wxCommandEvent&)
{
    // Keeps the field alive until newField() gets it, across two modal prompts. It may be null:
    // the new field is then made with no current field to go by.
    osg::ref_ptr<osgField::Field> current = asField(_frame.getCurrentObject());
    std::string hint;
    if (current.valid())
    {
        std::vector<std::string> inputs = osgField::Registry::instance()->getInputTypeNames(current.get());
        if (!inputs.empty())
            hint = inputs.front();
    }
    // a field that takes nothing has no type to preset: every kind is offered
    wxZelNewFieldDialog* newFieldDialog = _frame.getNewFieldDialog();
    // Must precede fillKinds(), which lists the kinds for the type chosen here; an empty hint
    // leaves the list unrestricted.
    newFieldDialog->selectType(fromStd(hint));
    newFieldDialog->fillKinds();
    if (newFieldDialog->ShowModal() != wxID_OK)
        return;
    const wxString kind = newFieldDialog->getKindName();
    if (kind.empty())
        return;
    const wxString name = wxGetTextFromUser("Field Name:", "Add a new field", "new_" + kind, &_frame, wxDefaultCoord,
                                            wxDefaultCoord, true);
    if (name.empty())
        return;
    // The document decides whether the source question is asked at all; the lambda only supplies
    // the answer, true for Yes.
    osgField::Field* field = _document.newField(toStd(kind), toStd(name), current.get(), [this]() {
        return wxMessageBox("Add as a source field?", _frame.getAppName(), wxYES_NO | wxICON_QUESTION, &_frame) ==
               wxYES;
    });
    // Null means no field was made. A field that is already current is not set a second time.
    if (field && field != _frame.getCurrentObject())
        _frame.setCurrentObject(field, false);
}

void FieldEditCommands::onConnectField(wxCommandEvent&)
{
    osg::ref_ptr<osgField::Field> source = asField(_frame.getCurrentObject());
    if (!source.valid())
        return;
    wxZelFieldConnectDialog* fieldConnectDialog = _frame.getFieldConnectDialog();
    fieldConnectDialog->setSource(source.get());
    if (fieldConnectDialog->ShowModal() != wxID_OK)
        return;
    // The dialog can close with OK and still have no target, hence the test before connecting.
    osgField::Field* target = fieldConnectDialog->getTarget();
    if (target && _document.connectField(target, source.get()))
        reselectField();
}

// Needs no dialog: the current field alone says what to disconnect, and the selection is restored
// only if the document did so.
void FieldEditCommands::onDisconnectField(wxCommandEvent&)
{
    osgField::Field* field = asField(_frame.getCurrentObject());
    if (field && _document.disconnectField(field))
        reselectField();
}

void FieldEditCommands::removeField(osgField::Field* field)
{
    // Taken before the frame lets go of its current object, which might hold the last reference;
    // the pointer is still needed for the document call.
    osg::ref_ptr<osgField::Field> keep = field;
    _frame.keepCurrentObject(nullptr);
    // the inspector lets go of the field once it is gone
    _document.removeField(field);
    _frame.updateObjectInfo();
}

// Turns a grid row into the index that a property field is registered under. An index row with
// value 3 gives 3, a property without indices gives -1, and a row with two indices gives false.
// The caller may read `index` as -1 after a failure.
bool FieldEditCommands::fieldIndexOf(const PropertyRecord& record, int& index)
{
    index = -1;
    if (!record.info || record.indices.size() > 1)
        return false;
    if (record.indices.size() == 1)
    {
        long long value = 0;
        if (!record.indices[0].toInteger(value))
            return false;
        index = static_cast<int>(value);
        return true;
    }
    // Item rows are told from the row of the whole array by their label: at position 4 of "Vertex"
    // it must read "Vertex[4]".
    if (record.info->isArray())
    {
        // an item of the array, not the row that holds them all
        if (!record.id ||
            record.id->GetLabel() != wxString::Format("%s[%d]", fromStd(record.info->getName()), record.arrayIndex))
            return false;
        index = record.arrayIndex;
    }
    return true;
}

void FieldEditCommands::onPropertySelected(wxPropertyGridEvent& event)
{
    event.Skip();
    wxOsgPropGrid* grid = _frame.getPropGrid();
    const PropertyRecord* record = grid->getSelectedRecord();
    wxToolBar* tools = grid->GetToolBar();
    if (!record || !tools)
        return;
    int index = -1;
    // fieldIndexOf() has to come first: it guards against a missing info and fills the index for
    // the duplicate test. Read-only properties and those that already have a field at this index
    // turn the tool off.
    const bool enable = fieldIndexOf(*record, index) && record->info->canSet() &&
                        !osgField::Manager::instance()->hasProperty(grid->getCurrentObject(),
                                                                    record->info->getName(), index) &&
                        isFieldType(*record->info);
    tools->EnableTool(Scenewright::ID_ADD_FIELD_TOOL, enable);
}

void FieldEditCommands::onPropGridCommand(wxCommandEvent& event)
{
    // The event's extra value carries the id of the tool pressed; other tools are ignored here.
    if (event.GetExtraLong() == Scenewright::ID_ADD_FIELD_TOOL)
        addPropertyField();
}

// Repeats the type and index tests of the selection handler, but leaves out its tests for a
// settable property and an existing field.
void FieldEditCommands::addPropertyField()
{
    wxOsgPropGrid* grid = _frame.getPropGrid();
    const PropertyRecord* record = grid->getSelectedRecord();
    if (!record || !record->info || !isFieldType(*record->info))
        return;
    osg::ref_ptr<osg::Referenced> object = grid->getCurrentObject();
    if (!object.valid())
        return;
    // Copied, as the index is below, so nothing reads the row's record after the prompt.
    const std::string propertyName = record->info->getName();
    int index = -1;
    if (!fieldIndexOf(*record, index))
        return;

    // An object's own name wins, then its class name; for something that is no osg::Object,
    // reflection supplies the type's name. An object named "Door" with property "Matrix" suggests
    // "Door_Matrix".
    std::string owner;
    if (osg::Object* named = dynamic_cast<osg::Object*>(object.get()))
        owner = named->getName().empty() ? std::string(named->className()) : named->getName();
    else
        owner = osgIntrospection::Reflection::getObjectType(object.get()).getName();
    const wxString name = wxGetTextFromUser("Property Field Name:", "Add a new property field",
                                            fromStd(owner + "_" + propertyName), &_frame, wxDefaultCoord,
                                            wxDefaultCoord, true);
    if (name.empty())
        return;
    _document.addPropertyField(object.get(), propertyName, index, toStd(name));
    // Loads the same object anew, as the rows date from before the document call.
    grid->setObject(object.get(), true, false, true);
}

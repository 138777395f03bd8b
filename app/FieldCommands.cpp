// The field commands: New Field, Connect Field To, Disconnect Field, the
// field part of Remove Item, the inspector's Add Field tool with its
// enabling.
#include "app/Scenewright.h"

#include "document/SceneDocument.h"
#include "fields/wxZelFieldConnectDialog.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "fields/wxZelNewFieldDialog.h"
#include "inspector/PropertyRecord.h"
#include "inspector/wxOsgPropGrid.h"

#include <osg/Notify>
#include <osgField/FieldFile.h>
#include <osgField/Manager.h>
#include <osgField/Registry.h>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>
#include <zel/ProducerManager.h>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/file.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>

#include <sstream>

namespace {

// Converts through UTF-8 whatever the locale, so names with any characters survive the way to the
// field library and back through fromStd().
std::string toStd(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Expects valid UTF-8; wxWidgets gives an empty string for anything else.
wxString fromStd(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

// Null both for a null object and for one that is no field, so callers need a single test.
osgField::Field* asField(osg::Referenced* object)
{
    return dynamic_cast<osgField::Field*>(object);
}

} // namespace

// Follows a connection change that the document accepted; does nothing when the current object is
// no field.
void Scenewright::reselectField()
{
    if (osgField::Field* current = asField(_currentObject.get()))
        _fieldTree->selectField(current);
}

void Scenewright::onNewField(wxCommandEvent&)
{
    // The reference keeps the field alive while the modal dialogs below run their own event loops.
    osg::ref_ptr<osgField::Field> current = asField(_currentObject.get());
    std::string hint;
    if (current.valid())
    {
        std::vector<std::string> inputs = osgField::Registry::instance()->getInputTypeNames(current.get());
        if (!inputs.empty())
            hint = inputs.front();
    }
    // a field that takes nothing has no type to preset: every kind is offered
    wxZelNewFieldDialog* newFieldDialog = getNewFieldDialog();
    // The type goes in before the kinds are filled, as the list of kinds depends on it. Only the
    // first input type of the current field serves as the preset.
    newFieldDialog->selectType(fromStd(hint));
    newFieldDialog->fillKinds();
    if (newFieldDialog->ShowModal() != wxID_OK)
        return;
    const wxString kind = newFieldDialog->getKindName();
    if (kind.empty())
        return;
    // A cancelled prompt returns an empty string, just as a cleared one does, so both end the
    // command without a change.
    const wxString name = wxGetTextFromUser("Field Name:", "Add a new field", "new_" + kind, this, wxDefaultCoord,
                                            wxDefaultCoord, true);
    if (name.empty())
        return;
    // The question is passed as a function, so the user sees it only if the document calls it
    // while making the field.
    osgField::Field* field = _document->newField(toStd(kind), toStd(name), current.get(), [this]() {
        return wxMessageBox("Add as a source field?", _appName, wxYES_NO | wxICON_QUESTION, this) == wxYES;
    });
    if (!field)
        return;
    if (field != _currentObject.get())
        setCurrentObject(field, false);
}

// The current field is the source and the dialog picks the target; connectField() takes them in
// the opposite order, target first.
void Scenewright::onConnectField(wxCommandEvent&)
{
    osg::ref_ptr<osgField::Field> source = asField(_currentObject.get());
    if (!source.valid())
        return;
    wxZelFieldConnectDialog* fieldConnectDialog = getFieldConnectDialog();
    fieldConnectDialog->setSource(source.get());
    if (fieldConnectDialog->ShowModal() != wxID_OK)
        return;
    osgField::Field* target = fieldConnectDialog->getTarget();
    if (!target)
        return;
    if (_document->connectField(target, source.get()))
        reselectField();
}

void Scenewright::onDisconnectField(wxCommandEvent&)
{
    osgField::Field* field = asField(_currentObject.get());
    if (!field)
        return;
    if (_document->disconnectField(field))
        reselectField();
}

void Scenewright::removeField(osgField::Field* field)
{
    // Holds the field to the end of the method: clearing the current object and removing it from
    // the document both may drop references, and the raw pointer is still used in between.
    osg::ref_ptr<osgField::Field> keep = field;
    _currentObject = nullptr;
    // the inspector lets go of the field once it is gone
    _document->removeField(field);
    updateObjectInfo();
}

// Gives -1 for a plain property, the value of a single index, or the position of an array item.
// Two or more indices, or an index that is no integer, yield false, and `index` is then -1.
bool Scenewright::fieldIndexOf(const PropertyRecord& record, int& index)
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
    // For a property "Point" at position 2 only the row labelled "Point[2]" passes and gives 2;
    // the parent row "Point" is refused.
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

namespace {

// Enumerations pass without asking the registry; other types must be known to it by their
// qualified name.
bool isFieldType(const osgIntrospection::PropertyInfo& info)
{
    const osgIntrospection::Type& type = info.getPropertyType();
    return type.isEnum() || osgField::Registry::instance()->isPropertyType(type.getQualifiedName());
}

} // namespace

void Scenewright::onPropertySelected(wxPropertyGridEvent& event)
{
    // Lets other handlers of the selection see the event as well.
    event.Skip();
    const PropertyRecord* record = _propGrid->getSelectedRecord();
    wxToolBar* tools = _propGrid->GetToolBar();
    if (!record || !tools)
        return;
    int index = -1;
    // The order of the tests matters: fieldIndexOf() rejects a record without info before it is
    // dereferenced, and sets the index that hasProperty() asks about. A property that already has
    // a field at that index keeps the tool disabled.
    const bool enable = fieldIndexOf(*record, index) && record->info->canSet() &&
                        !osgField::Manager::instance()->hasProperty(_propGrid->getCurrentObject(),
                                                                    record->info->getName(), index) &&
                        isFieldType(*record->info);
    tools->EnableTool(ID_ADD_FIELD_TOOL, enable);
}

void Scenewright::onPropGridCommand(wxCommandEvent& event)
{
    if (event.GetExtraLong() == ID_ADD_FIELD_TOOL)
        addPropertyField();
}

// Asks for a name and adds a field for the selected property. The property's name and index are
// copied out first, so the row's record is not touched once the prompt has run.
void Scenewright::addPropertyField()
{
    const PropertyRecord* record = _propGrid->getSelectedRecord();
    if (!record || !record->info || !isFieldType(*record->info))
        return;
    osg::ref_ptr<osg::Referenced> object = _propGrid->getCurrentObject();
    if (!object.valid())
        return;
    const std::string propertyName = record->info->getName();
    int index = -1;
    if (!fieldIndexOf(*record, index))
        return;

    // Builds the suggested name from the object's name, or its class when it has none: an unnamed
    // MatrixTransform with property "Matrix" suggests "MatrixTransform_Matrix".
    std::string owner;
    if (osg::Object* named = dynamic_cast<osg::Object*>(object.get()))
        owner = named->getName().empty() ? std::string(named->className()) : named->getName();
    else
        owner = osgIntrospection::Reflection::getObjectType(object.get()).getName();
    const wxString name = wxGetTextFromUser("Property Field Name:", "Add a new property field",
                                            fromStd(owner + "_" + propertyName), this, wxDefaultCoord,
                                            wxDefaultCoord, true);
    if (name.empty())
        return;
    _document->addPropertyField(object.get(), propertyName, index, toStd(name));
    // The grid loads the same object again, since its rows were filled before the field was added.
    _propGrid->setObject(object.get(), true, false, true);
}

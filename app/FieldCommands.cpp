// The field commands: New Field, Connect Field To, Disconnect Field, the
// field part of Remove Item, the inspector's Add Field tool with its
// enabling, and the fields saved beside the scene file.
#include "app/Scenewright.h"

#include "app/FieldsStep.h"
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

std::string toStd(const wxString& text)
{
    return std::string(text.utf8_str());
}

wxString fromStd(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

osgField::Field* asField(osg::Referenced* object)
{
    return dynamic_cast<osgField::Field*>(object);
}

} // namespace

void Scenewright::rebuildFieldTree()
{
    _fieldTree->rebuild();
    if (osgField::Field* current = asField(_currentObject.get()))
        _fieldTree->selectField(current);
}

void Scenewright::onNewField(wxCommandEvent&)
{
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
    newFieldDialog->selectType(fromStd(hint));
    newFieldDialog->fillKinds();
    if (newFieldDialog->ShowModal() != wxID_OK)
        return;
    const wxString kind = newFieldDialog->getKindName();
    if (kind.empty())
        return;
    const wxString name = wxGetTextFromUser("Field Name:", "Add a new field", "new_" + kind, this, wxDefaultCoord,
                                            wxDefaultCoord, true);
    if (name.empty())
        return;
    std::unique_ptr<FieldsStep> step(new FieldsStep("New Field"));
    osgField::Field* field = osgField::Manager::instance()->createField(toStd(kind));
    if (!field)
        return;
    field->setName(toStd(name));
    if (current.valid() && current->acceptsInput(field) &&
        wxMessageBox("Add as a source field?", _appName, wxYES_NO | wxICON_QUESTION, this) == wxYES)
        current->connectInput(field);
    step->takeAfter();
    step->setFocus(field, current.get());
    record(step.release());
    _fieldTree->rebuild();
    if (field != _currentObject.get())
        setCurrentObject(field, false);
}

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
    std::unique_ptr<FieldsStep> step(new FieldsStep("Connect Field To"));
    target->connectInput(source.get());
    step->takeAfter();
    step->setFocus(source.get(), source.get());
    record(step.release());
    rebuildFieldTree();
}

void Scenewright::onDisconnectField(wxCommandEvent&)
{
    osgField::Field* field = asField(_currentObject.get());
    if (!field)
        return;
    std::unique_ptr<FieldsStep> step(new FieldsStep("Disconnect Field"));
    field->disconnectInput();
    step->takeAfter();
    step->setFocus(field, field);
    record(step.release());
    rebuildFieldTree();
}

void Scenewright::removeField(osgField::Field* field)
{
    osg::ref_ptr<osgField::Field> keep = field;
    std::unique_ptr<FieldsStep> step(new FieldsStep("Remove Item"));
    field->disconnectInput();
    _currentObject = nullptr;
    osgField::Manager::instance()->removeField(field);
    step->takeAfter();
    step->setFocus(nullptr, field);
    record(step.release());
    _fieldTree->rebuild();
    // the inspector must not go on editing a field that is gone
    if (_propGrid->getCurrentObject() == field)
        _propGrid->setObject(nullptr, false, false, false);
    updateObjectInfo();
}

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

bool isFieldType(const osgIntrospection::PropertyInfo& info)
{
    const osgIntrospection::Type& type = info.getPropertyType();
    return type.isEnum() || osgField::Registry::instance()->isPropertyType(type.getQualifiedName());
}

} // namespace

void Scenewright::onPropertySelected(wxPropertyGridEvent& event)
{
    event.Skip();
    const PropertyRecord* record = _propGrid->getSelectedRecord();
    wxToolBar* tools = _propGrid->GetToolBar();
    if (!record || !tools)
        return;
    int index = -1;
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
    std::unique_ptr<FieldsStep> step(new FieldsStep("Add Field"));
    if (osgField::PropertyField* field =
            osgField::Manager::instance()->createProperty(object.get(), propertyName, index))
    {
        field->setName(toStd(name));
        step->takeAfter();
        step->setFocus(field, object.get());
        Scenewright::record(step.release());
    }
    _fieldTree->rebuild();
    _propGrid->setObject(object.get(), true, false, true);
}

wxString Scenewright::fieldsFileOf(const wxString& scenePath)
{
    return scenePath + ".fields";
}

bool Scenewright::saveFields(const wxString& scenePath)
{
    osgField::Manager* manager = osgField::Manager::instance();
    const wxString path = fieldsFileOf(scenePath);
    const osgField::ElapsedTime* time = manager->getGlobalTime();
    if (manager->getNumFields() == 0 && time->getSpeed() == 1.0 && !time->getPaused())
    {
        // nothing to keep: a file left from an earlier save would bring back fields that are gone
        if (wxFileName::FileExists(path) && !wxRemoveFile(path))
        {
            SetStatusText("The old fields file " + path + " could not be removed");
            return false;
        }
        return true;
    }

    std::ostringstream text;
    std::vector<std::string> messages;
    osgField::FieldFile::write(text, manager, _producerManager->getSceneData(), messages);
    // the old file stays whole until the new one is complete
    wxTempFile file(path);
    const std::string bytes = text.str();
    if (!file.IsOpened() || !file.Write(bytes.data(), bytes.size()) || !file.Commit())
    {
        SetStatusText("The fields could not be saved to " + path);
        OSG_WARN << "Scenewright: the fields could not be saved to " << toStd(path) << std::endl;
        return false;
    }
    for (const std::string& message : messages)
        OSG_WARN << "Scenewright: saving the fields: " << message << std::endl;
    if (!messages.empty())
        SetStatusText(wxString::Format("%d field(s) left out of the fields file: ", static_cast<int>(messages.size())) +
                      fromStd(messages.front()));
    return true;
}

bool Scenewright::loadFields(const wxString& scenePath)
{
    const wxString path = fieldsFileOf(scenePath);
    if (!wxFileName::FileExists(path))
        return true;
    wxFFile file(path, "rb");
    std::string bytes;
    if (file.IsOpened())
    {
        const wxFileOffset length = file.Length();
        if (length > 0)
        {
            bytes.resize(static_cast<std::size_t>(length));
            bytes.resize(file.Read(&bytes[0], bytes.size()));
        }
    }
    std::vector<std::string> messages;
    std::istringstream in(bytes);
    const bool read =
        file.IsOpened() &&
        osgField::FieldFile::read(in, osgField::Manager::instance(), _producerManager->getSceneData(), messages);
    for (const std::string& message : messages)
        OSG_WARN << "Scenewright: " << toStd(path) << ": " << message << std::endl;
    if (!read)
        SetStatusText("The fields file " + path + " could not be read; the scene has no fields");
    else if (!messages.empty())
        SetStatusText(wxString::Format("Fields of %s: %d message(s), the first: ", wxFileName(path).GetFullName(),
                                       static_cast<int>(messages.size())) +
                      fromStd(messages.front()));
    return read && messages.empty();
}

// Undo and Redo, the steps the commands record, the modified mark and the
// unsaved-changes question.
#include "app/Scenewright.h"

#include "document/SceneDocument.h"
#include "document/SceneHistory.h"
#include "document/SceneStep.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osgField/Field.h>
#include <zel/ProducerManager.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

void Scenewright::onUndo(wxCommandEvent&)
{
    SceneStep* step = _document->nextUndo();
    if (step && _document->undo())
        showStep(step, true);
}

void Scenewright::onRedo(wxCommandEvent&)
{
    SceneStep* step = _document->nextRedo();
    if (step && _document->redo())
        showStep(step, false);
}

void Scenewright::showStep(SceneStep* step, bool undone)
{
    // the views have shown what the step changed; the changed object
    // becomes current where the scene (or the fields)
    // still hold it; the inspector lists its values afresh
    osg::ref_ptr<osg::Referenced> focus = step->focus(undone);
    bool held = focus.valid();
    if (held && step->shows() == SceneStep::SHOWS_STRUCTURE)
        held = !_sceneTree->findItems(focus.get()).empty();
    if (held && step->shows() == SceneStep::SHOWS_FIELDS)
        held = !_fieldTree->findItems(focus.get()).empty() ||
               !dynamic_cast<osgField::Field*>(focus.get());
    _currentObject = nullptr;
    if (held)
    {
        setCurrentObject(focus.get(), true);
        _propGrid->setObject(focus.get(), true, true, true);
    }
    else
    {
        clearSelection();
        _propGrid->setObject(nullptr, false, false, false);
    }
    updateObjectInfo();
    enableEditCommands();
}

void Scenewright::onHistoryChanged()
{
    if (wxToolBar* tools = GetToolBar())
    {
        tools->EnableTool(ID_UNDO, getHistory()->CanUndo());
        tools->EnableTool(ID_REDO, getHistory()->CanRedo());
    }
    updateTitle();
}

bool Scenewright::isModified() const
{
    return _document && _document->isModified();
}

bool Scenewright::askToSave()
{
    if (!isModified())
        return true;
    const wxString fileName = _document->getFileName();
    const wxString name = fileName.empty() ? wxString("Untitled") : wxFileName(fileName).GetFullName();
    const int answer =
        wxMessageBox("Save changes to " + name + "?", _appName, wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxNO)
        return true;
    if (answer != wxYES)
        return false;
    // a save that fails, or a Save As given up, stops the command
    return fileName.empty() ? saveAs() : saveScene(fileName);
}

// Undo and Redo, the steps the commands record, the modified mark and the
// unsaved-changes question.
#include "app/Scenewright.h"

#include "app/ContentsStep.h"
#include "app/PropertyStep.h"
#include "app/SceneHistory.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osgField/Field.h>
#include <zel/ProducerManager.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

void Scenewright::record(SceneStep* step)
{
    _history->Store(step);
}

bool Scenewright::recordContents(const wxString& name, const std::vector<osg::Referenced*>& owners,
                                 const std::function<bool()>& change, osg::Referenced* focus,
                                 osg::Referenced* focusUndone)
{
    std::unique_ptr<ContentsStep> step(new ContentsStep(name));
    std::vector<osg::Referenced*> taken;
    for (osg::Referenced* owner : owners)
        if (owner && std::find(taken.begin(), taken.end(), owner) == taken.end())
        {
            step->takeBefore(owner);
            taken.push_back(owner);
        }
    if (!change())
        return false;
    step->takeAfter();
    step->setFocus(focus, focusUndone ? focusUndone : taken.empty() ? nullptr : taken.front());
    record(step.release());
    return true;
}

void Scenewright::onPropertiesChanged(const wxString& name, const std::vector<PropertyChange>& changes)
{
    // the managers' settings belong to the view, not to the scene
    if (changes.empty() || !_managersTree->findItems(changes.front().object.get()).empty())
        return;
    record(new PropertyStep(name, changes));
}

void Scenewright::onUndo(wxCommandEvent&)
{
    SceneStep* step = dynamic_cast<SceneStep*>(_history->nextUndo());
    if (step && _history->Undo())
        showStep(step, true);
}

void Scenewright::onRedo(wxCommandEvent&)
{
    SceneStep* step = dynamic_cast<SceneStep*>(_history->nextRedo());
    if (step && _history->Redo())
        showStep(step, false);
}

void Scenewright::showStep(SceneStep* step, bool undone)
{
    osg::ref_ptr<osg::Referenced> focus = step->focus(undone);
    switch (step->shows())
    {
    case SceneStep::SHOWS_PROPERTIES:
        _sceneTree->refreshLabels(focus.get());
        break;
    case SceneStep::SHOWS_STRUCTURE:
        _sceneTree->buildTree(_producerManager->getSceneData());
        break;
    case SceneStep::SHOWS_FIELDS:
        _fieldTree->rebuild();
        break;
    }
    // the changed object becomes current where the scene (or the fields)
    // still hold it; the inspector lists its values afresh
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
        tools->EnableTool(ID_UNDO, _history->CanUndo());
        tools->EnableTool(ID_REDO, _history->CanRedo());
    }
    updateTitle();
}

void Scenewright::clearHistory()
{
    _history->clear();
}

bool Scenewright::isModified() const
{
    return _history && _history->isModified();
}

bool Scenewright::askToSave()
{
    if (!isModified())
        return true;
    const wxString name = _sceneFileName.empty() ? wxString("Untitled") : wxFileName(_sceneFileName).GetFullName();
    const int answer =
        wxMessageBox("Save changes to " + name + "?", _appName, wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxNO)
        return true;
    if (answer != wxYES)
        return false;
    // a save that fails, or a Save As given up, stops the command
    return _sceneFileName.empty() ? saveAs() : saveScene(_sceneFileName);
}

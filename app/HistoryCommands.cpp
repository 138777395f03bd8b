/*
 * Ties the frame's undo and redo menu events to the document and moves the selection to what a
 * step touched. A handler fetches the step, lets the document run it, and passes it to showStep
 * only on success. The tools are refreshed separately, when the document reports a HISTORY change.
 * The document must outlive this object, which unregisters itself on destruction.
 */
#include "app/HistoryCommands.h"

#include "app/Scenewright.h"
#include "document/SceneChange.h"
#include "document/SceneDocument.h"
#include "document/SceneHistory.h"
#include "document/SceneStep.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osgField/Field.h>

#include <wx/toolbar.h>

HistoryCommands::HistoryCommands(Scenewright& frame, SceneDocument& document)
    : _frame(frame), _document(document)
{
    _frame.Bind(wxEVT_MENU, &HistoryCommands::onUndo, this, Scenewright::ID_UNDO);
    _frame.Bind(wxEVT_MENU, &HistoryCommands::onRedo, this, Scenewright::ID_REDO);
    _document.addListener(this);
}

HistoryCommands::~HistoryCommands()
{
    _document.removeListener(this);
}

void HistoryCommands::onUndo(wxCommandEvent&)
{
    // Asked for before undo() runs, because undoing moves the history on to another step. With no
    // step the document is not touched.
    SceneStep* step = _document.nextUndo();
    if (step && _document.undo())
        showStep(step, true);
}

void HistoryCommands::onRedo(wxCommandEvent&)
{
    SceneStep* step = _document.nextRedo();
    if (step && _document.redo())
        showStep(step, false);
}

void HistoryCommands::showStep(SceneStep* step, bool undone)
{
    // the views have shown what the step changed; the changed object
    // becomes current where the scene (or the fields) still hold it, and
    // the inspector lists its values afresh
    osg::ref_ptr<osg::Referenced> focus = step->focus(undone);
    // A step without a focus object counts as not held and clears the selection below.
    bool held = focus.valid();
    if (held && step->shows() == SceneStep::SHOWS_STRUCTURE)
        held = !_frame.getSceneTree()->findItems(focus.get()).empty();
    // Only an osgField::Field is looked up in the field tree; a focus of another type passes
    // without a search.
    if (held && step->shows() == SceneStep::SHOWS_FIELDS)
        held = !_frame.getFieldTree()->findItems(focus.get()).empty() ||
               !dynamic_cast<osgField::Field*>(focus.get());
    wxOsgPropGrid* grid = _frame.getPropGrid();
    if (held)
    {
        _frame.setCurrentObject(focus.get(), true);
        grid->setObject(focus.get(), true, true, true);
    }
    else
    {
        _frame.setCurrentObject(nullptr, true);
        grid->setObject(nullptr, false, false, false);
    }
    _frame.updateObjectInfo();
    _frame.enableEditCommands();
}

void HistoryCommands::sceneChanged(const SceneChange& change)
{
    if (change.kind != SceneChange::HISTORY)
        return;
    // A frame without a toolbar has nothing to update.
    if (wxToolBar* tools = _frame.GetToolBar())
    {
        tools->EnableTool(Scenewright::ID_UNDO, _document.getHistory()->CanUndo());
        tools->EnableTool(Scenewright::ID_REDO, _document.getHistory()->CanRedo());
    }
}

#pragma once

#include "document/SceneListener.h"

class Scenewright;
class SceneDocument;
class SceneStep;
class wxCommandEvent;

/** Undo and Redo: the document takes the step back or does it again and its
 *  views show what changed; here the object the step was about becomes
 *  current again, and the Undo and Redo tools follow the history. */
class HistoryCommands : public SceneListener
{
public:
    HistoryCommands(Scenewright& frame, SceneDocument& document);
    ~HistoryCommands() override;

    void sceneChanged(const SceneChange& change) override;

private:
    void onUndo(wxCommandEvent& event);
    void onRedo(wxCommandEvent& event);
    /** Makes current what a step left to show after it was undone or done
     *  again, where the scene (or the fields) still hold it. */
    void showStep(SceneStep* step, bool undone);

    Scenewright& _frame;
    SceneDocument& _document;
};

#pragma once

#include <wx/cmdproc.h>

#include <functional>

/** The steps the user can take back and do again, on the toolkit's command
 *  processor: it keeps the list, cuts the steps ahead when a new one comes
 *  after an undo, drops the oldest beyond its limit and writes the Undo and
 *  Redo labels of the Edit menu ("&Undo Set Matrix\tCtrl+Z").
 *
 *  The one thing kept here is which state was saved. The processor forgets a
 *  saved state that a new step cut off (undo past the save, then change
 *  something) and would call the scene unmodified once its steps are undone
 *  again; here such a state is known to be out of reach until the next save,
 *  and the scene stays modified. */
class SceneHistory : public wxCommandProcessor
{
public:
    explicit SceneHistory(int maxSteps);
    ~SceneHistory() override;

    /** Called whenever the steps or the position among them changed: the
     *  labels were just written, the modified state may have changed. */
    void setChangedListener(std::function<void()> listener) { _changed = std::move(listener); }

    /** Keeps a step the frame has already carried out. */
    void Store(wxCommand* command) override;
    bool Undo() override;
    bool Redo() override;
    void SetMenuStrings() override;

    /** Forgets every step: the scene as it is counts as saved. */
    void clear();
    /** The scene is as it was when last saved. */
    void markSaved();
    bool isModified() const;
    /** The scene as it is differs from its file, though no step says so
     *  (changes brought back from a copy): modified until the next save. */
    void markUnsaved();

    /** The step Undo would take back, Redo would do again; null for none. */
    wxCommand* nextUndo() const;
    wxCommand* nextRedo() const;

private:
    /** Deletes the steps from `from` to the end. */
    void dropSteps(wxList::compatibility_iterator from);

    std::function<void()> _changed;
    /** The step that was current at the save; null for the empty history. */
    const wxCommand* _saved = nullptr;
    /** The saved state was cut off: no undo or redo leads back to it. */
    bool _savedLost = false;
};

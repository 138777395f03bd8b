#pragma once

#include "document/SceneListener.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <ctime>

class Scenewright;
class SceneDocument;

/** Keeps a copy of a modified scene for the next start, should the program
 *  die: once the scene is modified, a copy of it and its fields is written
 *  (RecoveryFiles) every RecoveryFiles::intervalSeconds of changes. A
 *  save, changes given up (the scene no longer modified) or a clean exit
 *  remove it. At start, a copy a run that died left is offered back. */
class SceneRecovery : public wxTimer, public SceneListener
{
public:
    SceneRecovery(Scenewright& frame, SceneDocument& document);
    ~SceneRecovery() override;

    /** Asks "Recover the unsaved changes to NAME from TIME?" when a copy is
     *  left; Yes opens it, modified, as the user's file, No removes it.
     *  True when a scene was brought back. */
    bool offer();
    /** The question for a copy of `userFile` (empty: a scene never saved)
     *  made at `when`, in local time. */
    static wxString question(const wxString& userFile, std::time_t when);

    /** Writes the copy now, when the scene is modified. */
    bool writeCopy();
    /** The end of a clean run: the copy goes. */
    void discard();

    void sceneChanged(const SceneChange& change) override;

private:
    void Notify() override;

    Scenewright& _frame;
    SceneDocument& _document;
    /** A copy of this run's scene is on disk (written, or brought back). */
    bool _kept = false;
};

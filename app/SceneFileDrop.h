#pragma once

#include <wx/dnd.h>

class Scenewright;

/** Scene files dropped on the main frame or the viewer window: the first
 *  is opened as File > Open opens it, with the unsaved-changes question. */
class SceneFileDrop : public wxFileDropTarget
{
public:
    explicit SceneFileDrop(Scenewright& frame);

    /** Opens the first file once the drop is over: a question asked while
     *  the desktop still waits for the drop to end would hold it. */
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    Scenewright& _frame;
};

/*
 * Opens the first of the files dropped on a window and ignores the rest.
 */
#include "app/SceneFileDrop.h"

#include "app/Scenewright.h"

SceneFileDrop::SceneFileDrop(Scenewright& frame) : _frame(frame)
{
}

bool SceneFileDrop::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    if (files.empty())
        return false;
    // Copied, as the lambda runs after this call has returned.
    const wxString path = files[0];
    Scenewright* frame = &_frame;
    _frame.CallAfter([frame, path]() { frame->openScene(path); });
    return true;
}

#pragma once

#include <zel/SafeScene.h>

#include <wx/string.h>

class wxFrame;

/** What a read left out (images that could not be read, rigs whose
 *  skinning was switched off), told on the frame's status bar. */
class ReadReport
{
public:
    /** "`subject`, but the image a.png could not be read." Nothing when the
     *  read left nothing out. */
    static void tell(wxFrame* frame, const wxString& subject, const zel::SafeScene::Report& report);
};

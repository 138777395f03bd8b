#pragma once
// The editor's main frame as the program makes it, for the benchmarks that
// drive the whole editor in their own process.
#include "app/Scenewright.h"

#include <wx/fileconf.h>

#include <string>

namespace bench {

/** A main frame with its settings in `dir`/init.ini and an empty command
 *  line. The caller keeps the reflection manager alive beside it. */
inline Scenewright* makeEditorFrame(const std::string& dir)
{
    wxConfigBase::Set(new wxFileConfig("Scenewright", "Scenewright", wxString::FromUTF8((dir + "/init.ini").c_str()),
                                       wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    Scenewright* frame = new Scenewright;
    char name[] = "Scenewright";
    char* args[] = {name, nullptr};
    frame->processCommandLine(1, args);
    return frame;
}

} // namespace bench

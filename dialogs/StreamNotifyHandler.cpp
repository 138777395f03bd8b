/*
 * Writes OSG's messages to the C++ streams, posting those from other threads to the main one.
 */
#include "dialogs/StreamNotifyHandler.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <iostream>
#include <string>

void StreamNotifyHandler::notify(osg::NotifySeverity severity, const char* message)
{
    if (!message)
        return;
    if (!wxIsMainThread() && wxTheApp)
    {
        // The caller's buffer may be gone when the posted call runs, so the call owns a copy.
        std::string text(message);
        wxTheApp->CallAfter([severity, text]() { write(severity, text.c_str()); });
        return;
    }
    write(severity, message);
}

void StreamNotifyHandler::write(osg::NotifySeverity severity, const char* message)
{
    std::ostream& stream = severity <= osg::WARN ? std::cerr : std::cout;
    stream << message;
    stream.flush();
}

// init.ini as the program opens it, and the display keys in it applied to
// OSG's display settings before the viewer is created.
#include "FuzzEntries.h"

#include "viewer/DisplaySettingsConfig.h"

#include <osg/DisplaySettings>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

int swfuzz::displaySettings(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return 0; // the fuzzer's warm-up call
    wxLogNull quiet; // as the program opens it: a damaged file is no message
    ConfigParserChecks parserChecks;
    wxMemoryInputStream stream(data, size);
    wxFileConfig config(stream);
    osg::ref_ptr<osg::DisplaySettings> settings = new osg::DisplaySettings;
    wxString file;
    DisplaySettingsConfig::apply(config, *settings, file);
    if (settings->getMinimumNumAlphaBits() > 64 || settings->getMinimumNumStencilBits() > 64 ||
        settings->getMinimumNumAccumRedBits() > 64)
        __builtin_trap(); // bit counts are kept to what a visual can have
    return 0;
}

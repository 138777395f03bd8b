#pragma once

// The readers of the program's own formats, each as one entry that takes
// raw bytes the way the program meets them: as a file on disk or as text
// typed into a field. The fuzz targets call one entry each (FuzzMain.cpp);
// the regression test calls them all with the inputs kept under regressions/.
// An entry returns 0; a fault it finds ends the process (a sanitizer report,
// or abort() on a broken promise of the reader). Called with null data, an
// entry only makes what it keeps from input to input (windows, managers).

#include <cstddef>
#include <cstdint>
#include <string>

namespace swfuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

/** A settings file read by every manager in the program's order. */
int settingsFile(const std::uint8_t* data, std::size_t size);
/** A viewpoint file read by the viewpoint manager, then each viewpoint flown to. */
int viewpointFile(const std::uint8_t* data, std::size_t size);
/** A camera configuration file through our reader, and its clean text. */
int cameraConfig(const std::uint8_t* data, std::size_t size);
/** The clean text of a camera configuration through OSG's plugin (needs a display). */
int cameraConfigPlugin(const std::uint8_t* data, std::size_t size);
/** init.ini's display keys applied to OSG's display settings. */
int displaySettings(const std::uint8_t* data, std::size_t size);
/** A view animation ".path" file. */
int animationPath(const std::uint8_t* data, std::size_t size);
/** init.ini applied to real windows and the display dialog (needs a display). */
int initFile(const std::uint8_t* data, std::size_t size);
/** The fields of one page of the matrix dialog applied (needs a display). */
int matrixDialog(const std::uint8_t* data, std::size_t size);
/** A number typed into a live settings dialog's field (needs a display). */
int dialogFields(const std::uint8_t* data, std::size_t size);
/** A text typed into an OSG value row of the property grid (needs a display). */
int valueRows(const std::uint8_t* data, std::size_t size);

/** While alive, the assertions of wxFileConfig's parser go unreported: it
 *  checks the file's text with them (a group written twice, a line "=value"
 *  without a key) and reads on past them, as the program, built without
 *  assertions, does. Such a file is a finding only when it leads to a
 *  sanitizer's report. Every other assertion still is one. */
class ConfigParserChecks
{
public:
    ConfigParserChecks();
    ~ConfigParserChecks();
    ConfigParserChecks(const ConfigParserChecks&) = delete;
    ConfigParserChecks& operator=(const ConfigParserChecks&) = delete;
};

/** While alive, a modal dialog an entry opens is a finding, not a question
 *  to answer: it is closed at once with Cancel and its title and text kept.
 *  The regression test holds one around every input (no reader of ours asks
 *  the user anything); a fuzzer holds none, and every dialog is answered
 *  with OK, since a box waiting for a click would stop it as a hang. */
class DialogsRefused
{
public:
    DialogsRefused();
    ~DialogsRefused();
    DialogsRefused(const DialogsRefused&) = delete;
    DialogsRefused& operator=(const DialogsRefused&) = delete;

    /** "title: text" of every dialog opened while alive, one per line. */
    const std::string& seen() const { return _seen; }

private:
    std::string _seen;
    std::string* _previous = nullptr;
};

/** Starts the toolkit once, on the display of $DISPLAY, for the entries that
 *  build windows; does nothing where an application object exists. */
void startToolkit();

} // namespace swfuzz

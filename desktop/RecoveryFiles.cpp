/*
 * Keeps one recovery copy's paths and its note, and decides at start whether there is a copy to
 * offer. The note is written after the scene, so its presence marks a finished copy. pending()
 * parses that note strictly and reports nothing on any mismatch, and remove() deletes the note
 * before the rest. The scene itself is written elsewhere, at scenePath().
 */
#include "desktop/RecoveryFiles.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

const char noteHeader[] = "scenewright-recovery 1\n";
/** A note is a few lines: anything longer is no note of ours. */
const size_t maxNoteBytes = 16 * 1024;

wxString notePath()
{
    return RecoveryFiles::folder() + "/scene.note";
}

} // namespace

int RecoveryFiles::intervalSeconds()
{
    const char* text = std::getenv("SCENEWRIGHT_RECOVERY_SECONDS");
    if (!text || !*text)
        return 60;
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    // "90" gives 90, while "0", "90s" and "100000" (over the 86400 of a day) all give the default
    // of 60.
    if (errno != 0 || *end != '\0' || seconds < 1 || seconds > 24 * 3600)
        return 60;
    return static_cast<int>(seconds);
}

wxString RecoveryFiles::folder()
{
    wxString base;
    // A relative XDG_DATA_HOME is ignored, since it would point to a different place for each
    // working directory.
    if (!wxGetEnv("XDG_DATA_HOME", &base) || base.empty() || !wxIsAbsolutePath(base))
        base = wxGetHomeDir() + "/.local/share";
    return base + "/scenewright/recovery";
}

wxString RecoveryFiles::scenePath()
{
    return folder() + "/scene.osgb";
}

bool RecoveryFiles::makeFolder(wxString* reason)
{
    const wxString path = folder();
    if (!wxFileName::DirExists(path))
    {
        wxLogNull quiet;
        wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
    }
    // The folder's presence decides, not the result of Mkdir, so one that existed before passes as
    // well; its mode is then set to 0700 too.
    if (!wxFileName::DirExists(path))
    {
        if (reason)
            *reason = "the folder " + path + " cannot be made";
        return false;
    }
    ::chmod(path.fn_str(), 0700);
    return true;
}

bool RecoveryFiles::writeNote(const wxString& userFile, std::time_t when, wxString* reason)
{
    std::string text = noteHeader;
    text += "time " + std::to_string(static_cast<long long>(when)) + "\n";
    text += "file " + std::string(userFile.utf8_str()) + "\n";
    wxLogNull quiet;
    // Written under a temporary name and put in place by Commit(); if any step before that fails,
    // the earlier note stays.
    wxTempFile file(notePath());
    if (!file.IsOpened() || !file.Write(text.data(), text.size()) || !file.Commit())
    {
        if (reason)
            *reason = wxString("the note ") + notePath() + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool RecoveryFiles::pending(wxString* userFile, std::time_t* when)
{
    // Both files are needed: a scene without a note may be only half written, and a note without a
    // scene has nothing to restore.
    if (!wxFileName::FileExists(scenePath()) || !wxFileName::FileExists(notePath()))
        return false;
    wxLogNull quiet;
    wxFFile file(notePath(), "rb");
    if (!file.IsOpened() || file.Length() <= 0 || static_cast<size_t>(file.Length()) > maxNoteBytes)
        return false;
    std::string text(static_cast<size_t>(file.Length()), '\0');
    // Cut to the bytes really read, so a short read leaves no padding of nulls to parse.
    text.resize(file.Read(&text[0], text.size()));
    if (text.compare(0, sizeof(noteHeader) - 1, noteHeader) != 0)
        return false;
    // "time SECONDS\nfile NAME\n": the name is the rest of its line
    const size_t timeAt = sizeof(noteHeader) - 1;
    const size_t timeEnd = text.find('\n', timeAt);
    if (timeEnd == std::string::npos || text.compare(timeAt, 5, "time ") != 0)
        return false;
    // The header takes 23 bytes, so in "time 1700000000" the digits start at 28 and the newline is
    // at 38: 38 - 23 - 5 leaves the 10 digits.
    const std::string seconds = text.substr(timeAt + 5, timeEnd - timeAt - 5);
    char* end = nullptr;
    const long long value = std::strtoll(seconds.c_str(), &end, 10);
    if (seconds.empty() || *end != '\0' || value < 0)
        return false;
    const size_t fileAt = timeEnd + 1;
    const size_t fileEnd = text.find('\n', fileAt);
    if (fileEnd == std::string::npos || text.compare(fileAt, 5, "file ") != 0)
        return false;
    const std::string name = text.substr(fileAt + 5, fileEnd - fileAt - 5);
    // An empty name is valid and stands for a scene never saved; any other must be absolute.
    if (!name.empty() && name[0] != '/')
        return false;
    // The outputs are set only after every check, so a false return leaves the caller's values
    // alone.
    if (userFile)
        *userFile = wxString::FromUTF8(name.c_str());
    if (when)
        *when = static_cast<std::time_t>(value);
    return true;
}

void RecoveryFiles::remove()
{
    wxLogNull quiet;
    // the note first: a copy without its note is never offered
    for (const wxString& path : {notePath(), scenePath(), scenePath() + ".fields"})
        if (wxFileName::FileExists(path))
            wxRemoveFile(path);
}

/*
 * Carries out the File menu's commands for settings, camera configurations and snapshots. A
 * settings file is a run of sections, each belonging to one of five managers: saveSettings lets
 * the managers write them in turn, and readSettings offers each section to the managers until one
 * takes it. loadSettings adds the refresh of the windows, which readSettings leaves to its caller.
 * The handlers obtain a path from a dialog or the configuration and pass it on; an empty path
 * means that no file was chosen.
 */
#include "app/SettingsCommands.h"

#include "app/Scenewright.h"
#include "desktop/FileDialogs.h"
#include "desktop/FileMessages.h"
#include "desktop/SafeFile.h"

#include <osgDB/Input>
#include <osgDB/Output>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <wx/config.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// Pairs of description and pattern, separated by bars. Saving offers only the settings pattern,
// while opening accepts other names too.
const char* const settingsOpenWildcard = "Settings Files (*.zel)|*.zel|All Files (*.*)|*.*";
const char* const settingsSaveWildcard = "Settings Files (*.zel)|*.zel";
const char* const cameraWildcard = "Camera Configulation Files (*.cfg)|*.cfg|All Files (*.*)|*.*";

} // namespace

// The handlers are bound with a plain pointer to this object, so it has to outlive the frame's
// menu events.
SettingsCommands::SettingsCommands(Scenewright& frame)
    : _frame(frame)
{
    _frame.Bind(wxEVT_MENU, &SettingsCommands::onOpenCameraConfig, this, Scenewright::ID_OPEN_CAMERA_CONFIG);
    _frame.Bind(wxEVT_MENU, &SettingsCommands::onOpenSettings, this, Scenewright::ID_OPEN_SETTINGS);
    _frame.Bind(wxEVT_MENU, &SettingsCommands::onSaveSettings, this, Scenewright::ID_SAVE_SETTINGS);
    _frame.Bind(wxEVT_MENU, &SettingsCommands::onSaveSettingsAs, this, Scenewright::ID_SAVE_SETTINGS_AS);
    _frame.Bind(wxEVT_MENU, &SettingsCommands::onSaveImageAs, this, Scenewright::ID_SAVE_IMAGE_AS);
}

wxString SettingsCommands::defaultSettingsFile()
{
    // Get(false) creates no configuration object when none is set; the built-in name is used then.
    // The key has to keep its spelling, or a value users have already stored would no longer be
    // found.
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->Read("/DefalutSettings", "defaults.zel") : wxString("defaults.zel");
}

bool SettingsCommands::loadSettings(const wxString& path, bool startup)
{
    // When the file could not be opened no setting has changed, so there is nothing to refresh.
    if (!readSettings(path, startup))
        return false;
    _frame.refreshManagerDialogs();
    _frame.rebuildViewpointMenu();
    return true;
}

// Returns false only when the file cannot be opened. An empty file, or one with nothing but
// unknown sections, still counts as read. `startup` silences the message and is also handed to
// ViewManager.
bool SettingsCommands::readSettings(const wxString& path, bool startup)
{
    std::ifstream file(path.utf8_str());
    if (!file.is_open())
    {
        // at start-up a missing default file only means the defaults hold
        if (!startup)
            FileMessages::readFailed(&_frame, "settings", path, wxString::FromUTF8(std::strerror(errno)));
        return false;
    }

    osgDB::Input input;
    input.attach(&file);
    while (!input.eof())
    {
        // The chain stops at the first manager that takes the section, so the sections may stand
        // in any order in the file.
        if (zel::ProducerManager::instance()->read(input) || zel::SelectionManager::instance()->read(input) ||
            zel::ViewManager::instance()->read(input, startup) || zel::ViewpointManager::instance()->read(input) ||
            zel::PostFXManager::instance()->read(input))
            continue;
        // Steps over what no manager knows. Without it the loop would stay at the same place and
        // never reach the end of the file.
        input.advanceOverCurrentFieldOrBlock();
    }
    input.detach();
    return true;
}

// Reports a failure to the user itself, so the menu handlers can ignore the result.
bool SettingsCommands::saveSettings(const wxString& path)
{
    wxString reason;
    bool ok = SafeFile::write(
        path,
        [](osgDB::Output& output) {
            zel::ProducerManager::instance()->write(output);
            zel::SelectionManager::instance()->write(output);
            zel::ViewManager::instance()->write(output);
            zel::ViewpointManager::instance()->write(output);
            zel::PostFXManager::instance()->write(output);
        },
        &reason);
    if (!ok)
        FileMessages::saveFailed(&_frame, _frame.getAppName(), "settings", path, reason);
    return ok;
}

void SettingsCommands::onOpenSettings(wxCommandEvent&)
{
    wxString path = FileDialogs::open(&_frame, "Load a settings file", settingsOpenWildcard);
    if (!path.empty())
        loadSettings(path, false);
}

// Writes to the default file without asking before it is overwritten.
void SettingsCommands::onSaveSettings(wxCommandEvent&)
{
    saveSettings(defaultSettingsFile());
}

void SettingsCommands::onSaveSettingsAs(wxCommandEvent&)
{
    wxString path = FileDialogs::save(&_frame, "Save the current settings", settingsSaveWildcard);
    if (path.empty() || !FileDialogs::confirmOverwrite(&_frame, _frame.getAppName(), path))
        return;
    // The default file's name is not changed, so a later plain Save still goes to the default
    // file.
    saveSettings(path);
}

void SettingsCommands::onOpenCameraConfig(wxCommandEvent&)
{
    wxString path = FileDialogs::open(&_frame, "Load a camera configularion file", cameraWildcard);
    if (!path.empty())
        _frame.loadCameraConfig(path);
}

void SettingsCommands::onSaveImageAs(wxCommandEvent&)
{
    wxString path = FileDialogs::save(&_frame, "Save the snapshot file", "Image Files (*.*)|*.*");
    if (path.empty() || !FileDialogs::confirmOverwrite(&_frame, _frame.getAppName(), path))
        return;
    std::string reason;
    // The path is handed over as UTF-8, and the reason is read back as UTF-8 for the message.
    if (!zel::ViewManager::instance()->saveImage(std::string(path.utf8_str()), &reason))
        FileMessages::saveFailed(&_frame, _frame.getAppName(), "snapshot", path, wxString::FromUTF8(reason.c_str()));
}

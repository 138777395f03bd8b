// Settings files (the managers' sections, one after another), camera
// configuration files and snapshots of the view.
#include "app/Scenewright.h"

#include "desktop/FileDialogs.h"
#include "desktop/FileMessages.h"
#include "desktop/SafeFile.h"

#include <osgDB/FileNameUtils>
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

const char* const settingsOpenWildcard = "Settings Files (*.zel)|*.zel|All Files (*.*)|*.*";
const char* const settingsSaveWildcard = "Settings Files (*.zel)|*.zel";
const char* const cameraWildcard = "Camera Configulation Files (*.cfg)|*.cfg|All Files (*.*)|*.*";

} // namespace

wxString Scenewright::defaultSettingsFile() const
{
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->Read("/DefalutSettings", "defaults.zel") : wxString("defaults.zel");
}

bool Scenewright::loadSettings(const wxString& path, bool startup)
{
    if (!readSettings(path, startup))
        return false;
    refreshManagerDialogs();
    rebuildViewpointMenu();
    return true;
}

bool Scenewright::readSettings(const wxString& path, bool startup)
{
    std::ifstream file(path.utf8_str());
    if (!file.is_open())
    {
        // at start-up a missing default file only means the defaults hold
        if (!startup)
            FileMessages::readFailed(this, "settings", path, wxString::FromUTF8(std::strerror(errno)));
        return false;
    }

    osgDB::Input input;
    input.attach(&file);
    while (!input.eof())
    {
        if (_producerManager->read(input) || _selectionManager->read(input) || _viewManager->read(input, startup) ||
            _viewpointManager->read(input) || _postFXManager->read(input))
            continue;
        input.advanceOverCurrentFieldOrBlock();
    }
    input.detach();
    return true;
}

bool Scenewright::saveSettings(const wxString& path)
{
    wxString reason;
    bool ok = SafeFile::write(
        path,
        [this](osgDB::Output& output) {
            _producerManager->write(output);
            _selectionManager->write(output);
            _viewManager->write(output);
            _viewpointManager->write(output);
            _postFXManager->write(output);
        },
        &reason);
    if (!ok)
        FileMessages::saveFailed(this, _appName, "settings", path, reason);
    return ok;
}

void Scenewright::onOpenSettings(wxCommandEvent&)
{
    wxString path = FileDialogs::open(this, "Load a settings file", settingsOpenWildcard);
    if (!path.empty())
        loadSettings(path, false);
}

void Scenewright::onSaveSettings(wxCommandEvent&)
{
    saveSettings(defaultSettingsFile());
}

void Scenewright::onSaveSettingsAs(wxCommandEvent&)
{
    wxString path = FileDialogs::save(this, "Save the current settings", settingsSaveWildcard);
    if (path.empty() || !confirmOverwrite(path))
        return;
    saveSettings(path);
}

void Scenewright::onOpenCameraConfig(wxCommandEvent&)
{
    wxString path = FileDialogs::open(this, "Load a camera configularion file", cameraWildcard);
    if (!path.empty())
        loadCameraConfig(path);
}

void Scenewright::loadCameraConfig(const wxString& path)
{
    _cameraConfigFile =
        wxString::FromUTF8(osgDB::convertFileNameToNativeStyle(std::string(path.utf8_str())).c_str());
    createViewer(&_cameraConfigFile);
    SetFocus();
    rebuildManipulatorMenu();
}

void Scenewright::onSaveImageAs(wxCommandEvent&)
{
    wxString path = FileDialogs::save(this, "Save the snapshot file", "Image Files (*.*)|*.*");
    if (path.empty() || !confirmOverwrite(path))
        return;
    std::string reason;
    if (!_viewManager->saveImage(std::string(path.utf8_str()), &reason))
        FileMessages::saveFailed(this, _appName, "snapshot", path, wxString::FromUTF8(reason.c_str()));
}

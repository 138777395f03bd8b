// Settings files (the managers' sections, one after another), camera
// configuration files and snapshots of the view.
#include "app/Scenewright.h"

#include "app/SafeFile.h"

#include <osgDB/FileNameUtils>
#include <osgDB/Input>
#include <osgDB/Output>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <wx/config.h>
#include <wx/filedlg.h>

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
    std::ifstream file(path.fn_str());
    if (!file.is_open())
        return false;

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

    refreshManagerDialogs();
    rebuildViewpointMenu();
    return true;
}

bool Scenewright::saveSettings(const wxString& path)
{
    SafeFile::write(path, [this](osgDB::Output& output) {
        _producerManager->write(output);
        _selectionManager->write(output);
        _viewManager->write(output);
        _viewpointManager->write(output);
        _postFXManager->write(output);
    });
    return true;
}

void Scenewright::onOpenSettings(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Load a settings file", wxEmptyString, wxEmptyString, settingsOpenWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty())
        loadSettings(dialog.GetPath(), false);
}

void Scenewright::onSaveSettings(wxCommandEvent&)
{
    saveSettings(defaultSettingsFile());
}

void Scenewright::onSaveSettingsAs(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Save the current settings", wxEmptyString, wxEmptyString, settingsSaveWildcard,
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    if (!confirmOverwrite(path))
        return;
    if (!path.empty())
        saveSettings(path);
}

void Scenewright::onOpenCameraConfig(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Load a camera configularion file", wxEmptyString, wxEmptyString, cameraWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty())
        loadCameraConfig(dialog.GetPath());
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
    wxFileDialog dialog(this, "Save the snapshot file", wxEmptyString, wxEmptyString, "Image Files (*.*)|*.*",
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    if (!confirmOverwrite(path))
        return;
    if (!path.empty())
        _viewManager->saveImage(std::string(path.utf8_str()));
}

#include "dialogs/wxZelDisplayDialog.h"

#include "resource/Resources.h"
#include "viewer/DisplaySettingsConfig.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>

wxBEGIN_EVENT_TABLE(wxZelDisplayDialog, wxDialog)
    EVT_BUTTON(XRCID("ID_DISPLAY_CONFIGFILE_BROWSE_BUTTON"), wxZelDisplayDialog::onBrowse)
    EVT_BUTTON(XRCID("ID_DISPLAY_OK_BUTTON"), wxZelDisplayDialog::onOK)
    EVT_BUTTON(XRCID("ID_DISPLAY_CANCEL_BUTTON"), wxZelDisplayDialog::onCancel)
    EVT_TEXT_ENTER(wxID_ANY, wxZelDisplayDialog::onTextEnter)
wxEND_EVENT_TABLE()

namespace {

const char* const group = "/wxZelDisplayDialog/";

wxString key(const char* name)
{
    return wxString(group) + name;
}

/** The configuration the program keeps; none (in a bare test process) makes
 *  the dialog read its defaults and store nothing. */
wxConfigBase* configuration()
{
    return wxConfigBase::Get(false);
}

void setBox(wxCheckBox* box, bool value)
{
    if (box)
        box->SetValue(value);
}

bool boxValue(const wxCheckBox* box)
{
    return box && box->GetValue();
}

/** The combo entry whose index `index` names; -1 (no such name) leaves it. */
void selectEntry(wxComboBox* combo, int index)
{
    if (combo && index >= 0 && index < static_cast<int>(combo->GetCount()))
        combo->SetSelection(index);
}

/** A bit count as the C library's atoi reads it: "12abc" is 12, "abc" 0. */
long bitsValue(const wxTextCtrl* field)
{
    return field ? std::atoi(field->GetValue().mb_str()) : 0;
}

} // namespace

wxZelDisplayDialog::wxZelDisplayDialog(wxWindow* parent)
{
    registerEmbeddedResources();
    wxXmlResource::Get()->LoadDialog(this, parent, "Display");
    _useConfigFile = XRCCTRL(*this, "ID_DISPLAY_USECONFIG_CHECKBOX", wxCheckBox);
    _configFile = XRCCTRL(*this, "ID_DISPLAY_CONFIG_FILENAME_TEXTCTRL", wxTextCtrl);
    _stereo = XRCCTRL(*this, "ID_DISPLAY_STEREO_CHECKBOX", wxCheckBox);
    _stereoMode = XRCCTRL(*this, "ID_DISPLAY_STEREO_MODE_COMBO", wxComboBox);
    _displayType = XRCCTRL(*this, "ID_DISPLAY_DISPLAY_TYPE_COMBO", wxComboBox);
    _doubleBuffer = XRCCTRL(*this, "ID_DISPLAY_DOUBLEBUFFER_CHECKBOX", wxCheckBox);
    _rgb = XRCCTRL(*this, "ID_DISPLAY_RGB_CHECKBOX", wxCheckBox);
    _depthBuffer = XRCCTRL(*this, "ID_DISPLAY_DEPTHBUFFER_CHECKBOX", wxCheckBox);
    _alphaBits = XRCCTRL(*this, "ID_DISPLAY_ALPHABITS_TEXTCTRL", wxTextCtrl);
    _accumBits = XRCCTRL(*this, "ID_DISPLAY_ACCUMBITS_TEXTCTRL", wxTextCtrl);
    _stencilBits = XRCCTRL(*this, "ID_DISPLAY_STENCILBITS_TEXTCTRL", wxTextCtrl);
    reload();
}

wxZelDisplayDialog::~wxZelDisplayDialog() = default;

void wxZelDisplayDialog::reload()
{
    wxConfigBase* config = configuration();
    auto readBool = [config](const char* name, bool fallback) {
        return config ? config->ReadBool(key(name), fallback) : fallback;
    };
    auto readText = [config](const char* name, const wxString& fallback) {
        return config ? config->Read(key(name), fallback) : fallback;
    };
    auto readLong = [config](const char* name, long fallback) {
        return config ? config->Read(key(name), fallback) : fallback;
    };

    setBox(_useConfigFile, readBool("UseConfigFile", false));
    if (_configFile)
        _configFile->ChangeValue(readText("ConfigFilename", wxString()));
    setBox(_stereo, readBool("Stereo", false));
    selectEntry(_stereoMode, DisplaySettingsConfig::stereoMode(readText("StereoMode", "ANAGLYPHIC")));
    selectEntry(_displayType, DisplaySettingsConfig::displayType(readText("DisplayType", "MONITOR")));
    setBox(_doubleBuffer, readBool("DoubleBuffer", true));
    setBox(_rgb, readBool("RGB", true));
    setBox(_depthBuffer, readBool("DepthBuffer", true));
    // 8 stencil bits here, though the viewer is created with 0 while the key
    // is absent: OK then stores the 8 shown
    const std::pair<wxTextCtrl*, long> bits[] = {{_alphaBits, readLong("NumAlphaBits", 8)},
                                                 {_accumBits, readLong("NumAccumBits", 0)},
                                                 {_stencilBits, readLong("NumStencilBits", 8)}};
    for (const auto& field : bits)
        if (field.first)
            field.first->ChangeValue(wxString::Format("%i", static_cast<int>(field.second)));
}

void wxZelDisplayDialog::store()
{
    wxConfigBase* config = configuration();
    if (!config)
        return;
    config->Write(key("UseConfigFile"), boxValue(_useConfigFile));
    config->Write(key("ConfigFilename"), _configFile ? _configFile->GetValue() : wxString());
    config->Write(key("Stereo"), boxValue(_stereo));
    wxString stereoMode = _stereoMode ? DisplaySettingsConfig::stereoModeName(_stereoMode->GetSelection()) : wxString();
    if (!stereoMode.empty())
        config->Write(key("StereoMode"), stereoMode);
    wxString displayType =
        _displayType ? DisplaySettingsConfig::displayTypeName(_displayType->GetSelection()) : wxString();
    if (!displayType.empty())
        config->Write(key("DisplayType"), displayType);
    config->Write(key("DoubleBuffer"), boxValue(_doubleBuffer));
    config->Write(key("RGB"), boxValue(_rgb));
    config->Write(key("DepthBuffer"), boxValue(_depthBuffer));
    config->Write(key("NumAlphaBits"), bitsValue(_alphaBits));
    config->Write(key("NumAccumBits"), bitsValue(_accumBits));
    config->Write(key("NumStencilBits"), bitsValue(_stencilBits));
    // the settings take effect at the next start: keep them even if this run
    // never reaches its normal end
    config->Flush();
}

void wxZelDisplayDialog::onBrowse(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Load a camera configularion file", wxEmptyString, wxEmptyString,
                        "Camera Configulation Files (*.cfg)|*.cfg|All Files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    if (!path.empty() && _configFile)
        _configFile->ChangeValue(path);
}

void wxZelDisplayDialog::onOK(wxCommandEvent&)
{
    store();
    Close();
}

void wxZelDisplayDialog::onCancel(wxCommandEvent&)
{
    Close();
}

void wxZelDisplayDialog::onTextEnter(wxCommandEvent&)
{
    // Enter stores nothing and must not press OK: only the button stores
}

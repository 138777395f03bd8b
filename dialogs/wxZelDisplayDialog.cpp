/*
 * Shows the stored display settings and writes them back on OK. reload fills the controls, using a
 * default for a key that is absent, and notes in _damaged what the control of an unreadable key
 * then shows. store asks changed before writing such a key, so a value that could not be read is
 * replaced only once the user has altered its control. shown supplies the text for both sides of
 * that comparison. The configuration file name stands outside this scheme.
 */
#include "dialogs/wxZelDisplayDialog.h"

#include "desktop/FileDialogs.h"
#include "resource/FitToText.h"
#include "resource/Resources.h"
#include "viewer/DisplaySettingsConfig.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <vector>

wxBEGIN_EVENT_TABLE(wxZelDisplayDialog, wxDialog)
    EVT_BUTTON(XRCID("ID_DISPLAY_CONFIGFILE_BROWSE_BUTTON"), wxZelDisplayDialog::onBrowse)
    EVT_BUTTON(XRCID("ID_DISPLAY_OK_BUTTON"), wxZelDisplayDialog::onOK)
    EVT_BUTTON(XRCID("ID_DISPLAY_CANCEL_BUTTON"), wxZelDisplayDialog::onCancel)
    EVT_TEXT_ENTER(wxID_ANY, wxZelDisplayDialog::onTextEnter)
wxEND_EVENT_TABLE()

namespace {

/** A key's text as it stands in the file: "$HOME/wall.cfg" is shown and
 *  stored again as written (start-up expands it), not as this machine's
 *  expansion of it. */
wxString storedText(wxConfigBase& config, const wxString& key)
{
    // The switch belongs to the shared configuration object, so its earlier state is put back
    // after the read for the other readers.
    bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);
    wxString text = config.Read(key, wxString());
    config.SetExpandEnvVars(expanding);
    return text;
}

using Keys = DisplaySettingsConfig;

/** The configuration the program keeps; none (in a bare test process) makes
 *  the dialog read its defaults and store nothing. */
wxConfigBase* configuration()
{
    // With false, wxWidgets creates no configuration on demand, so callers must be ready for null.
    return wxConfigBase::Get(false);
}

void setBox(wxCheckBox* box, bool value)
{
    if (box)
        box->SetValue(value);
}

bool boxValue(const wxCheckBox* box)
{
    // A missing box counts as unticked.
    return box && box->GetValue();
}

/** The combo entry `index`; -1 (no such name) leaves it as it was. */
void selectEntry(wxComboBox* combo, int index)
{
    // An index past the last entry leaves the selection alone too.
    if (combo && index >= 0 && index < static_cast<int>(combo->GetCount()))
        combo->SetSelection(index);
}

/** A bit count as the C library's atoi reads it: "12abc" is 12, "abc" 0. */
long bitsValue(const wxTextCtrl* field)
{
    // An empty field and a missing one both give 0.
    return field ? std::atoi(field->GetValue().mb_str()) : 0;
}

} // namespace

wxZelDisplayDialog::wxZelDisplayDialog(wxWindow* parent)
{
    registerZelLayouts();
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
    // Writes through the pointers looked up above, so it must come after the last of them.
    reload();
    fitToText(this);
}

wxZelDisplayDialog::~wxZelDisplayDialog() = default;

// Drops any edits not yet stored and starts the record of unreadable keys afresh. Their names are
// gathered during the reading and recorded at the end, when the controls hold their new contents.
void wxZelDisplayDialog::reload()
{
    _damaged.clear();
    wxConfigBase* config = configuration();
    // a key present but unreadable is remembered, with what it shows
    std::vector<const char*> damaged;
    // Absence is no damage: an absent key shows its fallback and may be written by store like a
    // readable one.
    auto present = [config](const char* name) { return config && config->HasEntry(Keys::key(name)); };
    // The value starts as the fallback and is handed to the read. When the read reports failure,
    // the box shows whatever value holds then, and the name is noted.
    auto flag = [&](const char* name, bool fallback) {
        bool value = fallback;
        if (present(name) && !Keys::readBool(*config, name, value))
            damaged.push_back(name);
        return value;
    };
    auto bits = [&](const char* name, long fallback) {
        long value = fallback;
        if (present(name) && !Keys::readBits(*config, name, value))
            damaged.push_back(name);
        return wxString::Format("%i", static_cast<int>(value));
    };

    setBox(_useConfigFile, flag(Keys::UseConfigFile, Keys::defaultUseConfigFile));
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    if (_configFile)
        _configFile->ChangeValue(config ? storedText(*config, Keys::key(Keys::ConfigFilename)) : wxString());
    setBox(_stereo, flag(Keys::Stereo, Keys::defaultStereo));

    // The mode is used directly as the combo's index, and store turns the selected index back into
    // a name. The layout's entries must therefore keep the order of the numbers; the display type
    // below works the same way.
    int mode = Keys::defaultStereoMode;
    if (present(Keys::StereoMode) && !Keys::readStereoMode(*config, mode))
        damaged.push_back(Keys::StereoMode);
    selectEntry(_stereoMode, mode);
    int type = Keys::defaultDisplayType;
    if (present(Keys::DisplayType) && !Keys::readDisplayType(*config, type))
        damaged.push_back(Keys::DisplayType);
    selectEntry(_displayType, type);

    setBox(_doubleBuffer, flag(Keys::DoubleBuffer, Keys::defaultDoubleBuffer));
    setBox(_rgb, flag(Keys::RGB, Keys::defaultRGB));
    setBox(_depthBuffer, flag(Keys::DepthBuffer, Keys::defaultDepthBuffer));
    // the start-up defaults: an absent key shows what the viewer is created
    // with, so OK with nothing changed stores what is in force
    const std::pair<wxTextCtrl*, wxString> fields[] = {
        {_alphaBits, bits(Keys::NumAlphaBits, Keys::defaultAlphaBits)},
        {_accumBits, bits(Keys::NumAccumBits, Keys::defaultAccumBits)},
        {_stencilBits, bits(Keys::NumStencilBits, Keys::defaultStencilBits)}};
    for (const auto& field : fields)
        if (field.first)
            field.first->ChangeValue(field.second);

    // Must run after the controls are filled, because shown reads them: any earlier and the record
    // would hold their old contents, making an untouched control look edited.
    for (const char* name : damaged)
        _damaged[name] = shown(name);
}

// Gives the present content of a key's control as text: "1" or "0" for a box, the selected index
// for a combo, the text itself for a field. A key that reload can note as damaged needs a case
// here, or its edits would go unnoticed.
wxString wxZelDisplayDialog::shown(const char* name) const
{
    // As a std::string the name is compared by its characters, not by its address.
    const std::string key(name);
    auto text = [](const wxTextCtrl* field) { return field ? field->GetValue() : wxString(); };
    auto box = [](const wxCheckBox* check) { return check && check->GetValue() ? wxString("1") : wxString("0"); };
    auto entry = [](const wxComboBox* combo) {
        return combo ? wxString::Format("%i", combo->GetSelection()) : wxString();
    };
    if (key == Keys::UseConfigFile)
        return box(_useConfigFile);
    if (key == Keys::Stereo)
        return box(_stereo);
    if (key == Keys::StereoMode)
        return entry(_stereoMode);
    if (key == Keys::DisplayType)
        return entry(_displayType);
    if (key == Keys::DoubleBuffer)
        return box(_doubleBuffer);
    if (key == Keys::RGB)
        return box(_rgb);
    if (key == Keys::DepthBuffer)
        return box(_depthBuffer);
    if (key == Keys::NumAlphaBits)
        return text(_alphaBits);
    if (key == Keys::NumAccumBits)
        return text(_accumBits);
    if (key == Keys::NumStencilBits)
        return text(_stencilBits);
    return wxString();
}

// True for a key that was readable or absent, edited or not, so those are written on each OK. A
// damaged key is compared with its record: if its field was filled with "0", the answer is false
// while it still reads "0" and true once it reads "8". Typing "8" and then "0" again counts as no
// change.
bool wxZelDisplayDialog::changed(const char* name) const
{
    auto damaged = _damaged.find(name);
    return damaged == _damaged.end() || damaged->second != shown(name);
}

void wxZelDisplayDialog::store()
{
    wxConfigBase* config = configuration();
    if (!config)
        return;
    auto writeBox = [&](const char* name, const wxCheckBox* box) {
        if (changed(name))
            config->Write(Keys::key(name), boxValue(box));
    };
    auto writeBits = [&](const char* name, const wxTextCtrl* field) {
        if (changed(name))
            config->Write(Keys::key(name), bitsValue(field));
    };
    auto writeName = [&](const char* name, const wxString& stored) {
        // no entry chosen: nothing to store
        if (changed(name) && !stored.empty())
            config->Write(Keys::key(name), stored);
    };

    writeBox(Keys::UseConfigFile, _useConfigFile);
    // Written without asking changed, since reload keeps no record for this key. The text goes
    // back as storedText read it, variables unexpanded, unless the user edited it.
    config->Write(Keys::key(Keys::ConfigFilename), _configFile ? _configFile->GetValue() : wxString());
    writeBox(Keys::Stereo, _stereo);
    // The configuration holds the mode as a name, not as the combo's index.
    writeName(Keys::StereoMode, _stereoMode ? Keys::stereoModeName(_stereoMode->GetSelection()) : wxString());
    writeName(Keys::DisplayType, _displayType ? Keys::displayTypeName(_displayType->GetSelection()) : wxString());
    writeBox(Keys::DoubleBuffer, _doubleBuffer);
    writeBox(Keys::RGB, _rgb);
    writeBox(Keys::DepthBuffer, _depthBuffer);
    writeBits(Keys::NumAlphaBits, _alphaBits);
    writeBits(Keys::NumAccumBits, _accumBits);
    writeBits(Keys::NumStencilBits, _stencilBits);
    // the settings take effect at the next start: keep them even if this run
    // never reaches its normal end
    config->Flush();
}

void wxZelDisplayDialog::onBrowse(wxCommandEvent&)
{
    wxString path = FileDialogs::open(this, "Load a camera configularion file",
                                      "Camera Configulation Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    // An empty path leaves the field as it was. A chosen one reaches the configuration only
    // through OK.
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
    // The controls are not set back here: reload is what brings the stored values into them again.
    Close();
}

// Bound with wxID_ANY, so it takes Enter from each field that sends it. As it does not call Skip,
// the event goes no further.
void wxZelDisplayDialog::onTextEnter(wxCommandEvent&)
{
    // Enter stores nothing and must not press OK: only the button stores
}

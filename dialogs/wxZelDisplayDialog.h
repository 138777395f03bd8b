#pragma once

#include <wx/dialog.h>

#include <map>
#include <string>

class wxCheckBox;
class wxComboBox;
class wxConfigBase;
class wxTextCtrl;

/** The display settings the viewer is created with, kept in the
 *  configuration under "/wxZelDisplayDialog/": OK stores them for the next
 *  start, Cancel drops the edits. Talks to no manager and never changes the
 *  running viewer.
 *
 *  An absent key shows the value start-up uses for it, so OK with nothing
 *  changed writes only what is in force. A key whose stored text is not a
 *  valid value shows that default too and is left as it is by OK unless the
 *  user changed that control: the dialog does not write what the user never
 *  chose. */
class wxZelDisplayDialog : public wxDialog
{
public:
    explicit wxZelDisplayDialog(wxWindow* parent);
    ~wxZelDisplayDialog() override;

    /** Loads every control from the configuration; absent and damaged keys
     *  show the defaults start-up uses for them. */
    void reload();
    /** Writes the controls to the configuration, in the order of the keys. */
    void store();

private:
    /** What a control shows, as text, to tell a change from the reload. */
    wxString shown(const char* name) const;
    /** False for a damaged key whose control still shows its default. */
    bool changed(const char* name) const;

    void onBrowse(wxCommandEvent& event);
    void onOK(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onTextEnter(wxCommandEvent& event);

    wxCheckBox* _useConfigFile = nullptr;
    wxTextCtrl* _configFile = nullptr;
    wxCheckBox* _stereo = nullptr;
    wxComboBox* _stereoMode = nullptr;
    wxComboBox* _displayType = nullptr;
    wxCheckBox* _doubleBuffer = nullptr;
    wxCheckBox* _rgb = nullptr;
    wxCheckBox* _depthBuffer = nullptr;
    wxTextCtrl* _alphaBits = nullptr;
    wxTextCtrl* _accumBits = nullptr;
    wxTextCtrl* _stencilBits = nullptr;

    /** The keys whose stored text was damaged at the last reload, with what
     *  their control showed then. */
    std::map<std::string, wxString> _damaged;

    wxDECLARE_EVENT_TABLE();
};

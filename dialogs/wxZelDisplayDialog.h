#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxConfigBase;
class wxTextCtrl;

/** The display settings the viewer is created with, kept in the
 *  configuration under "/wxZelDisplayDialog/": OK stores them for the next
 *  start, Cancel drops the edits. Talks to no manager and never changes the
 *  running viewer. */
class wxZelDisplayDialog : public wxDialog
{
public:
    explicit wxZelDisplayDialog(wxWindow* parent);
    ~wxZelDisplayDialog() override;

    /** Loads every control from the configuration; absent keys show the
     *  dialog's defaults. */
    void reload();
    /** Writes every control to the configuration. */
    void store();

private:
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

    wxDECLARE_EVENT_TABLE();
};

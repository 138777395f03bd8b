#pragma once

#include <wx/string.h>

class Scenewright;
class wxCommandEvent;

/** Settings files (the managers' sections, one after another), camera
 *  configuration files and snapshots of the view: the File menu's commands
 *  that keep the view rather than the scene. */
class SettingsCommands
{
public:
    explicit SettingsCommands(Scenewright& frame);

    /** The default settings file ("DefalutSettings" in the configuration). */
    static wxString defaultSettingsFile();
    /** Reads a settings file and shows its settings in the dialogs and the
     *  Viewpoint menu. */
    bool loadSettings(const wxString& path, bool startup);
    /** The managers' part of loadSettings: no window is refreshed. */
    bool readSettings(const wxString& path, bool startup);
    bool saveSettings(const wxString& path);

private:
    void onOpenSettings(wxCommandEvent& event);
    void onSaveSettings(wxCommandEvent& event);
    void onSaveSettingsAs(wxCommandEvent& event);
    void onOpenCameraConfig(wxCommandEvent& event);
    void onSaveImageAs(wxCommandEvent& event);

    Scenewright& _frame;
};

#pragma once

#include <zel/Viewpoint.h>

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

/** Names a new viewpoint and chooses which parts of the camera it restores.
 *  Made for one Add command, shown modally and dropped. */
class wxZelViewpointDialog : public wxDialog
{
public:
    wxZelViewpointDialog(wxWindow* parent, const zel::Viewpoint& viewpoint);

    /** The viewpoint given at construction, with the name and use flags
     *  chosen when the dialog ended with OK. */
    const zel::Viewpoint& getViewpoint() const { return _viewpoint; }

private:
    void onOK(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    zel::Viewpoint _viewpoint;
    wxTextCtrl* _name = nullptr;
    wxCheckBox* _position = nullptr;
    wxCheckBox* _rotation = nullptr;
    wxCheckBox* _distance = nullptr;

    wxDECLARE_EVENT_TABLE();
};

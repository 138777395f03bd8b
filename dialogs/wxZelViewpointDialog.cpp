/*
 * Collects a name and three use flags for a viewpoint. The constructor copies the given viewpoint,
 * OK writes the controls into that copy and Cancel leaves it as it was, so the caller reads it
 * once the modal loop has ended.
 */
#include "dialogs/wxZelViewpointDialog.h"

#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(wxZelViewpointDialog, wxDialog)
    EVT_BUTTON(XRCID("ID_VP_OK_BUTTON"), wxZelViewpointDialog::onOK)
    EVT_BUTTON(XRCID("ID_VP_CANCEL_BUTTON"), wxZelViewpointDialog::onCancel)
wxEND_EVENT_TABLE()

wxZelViewpointDialog::wxZelViewpointDialog(wxWindow* parent, const zel::Viewpoint& viewpoint)
    : _viewpoint(viewpoint)
{
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "Viewpoint");
    _name = XRCCTRL(*this, "ID_VP_NAME_TEXTCTRL", wxTextCtrl);
    _position = XRCCTRL(*this, "ID_VP_POSITION_CHECKBOX", wxCheckBox);
    _rotation = XRCCTRL(*this, "ID_VP_ROTATION_CHECKBOX", wxCheckBox);
    _distance = XRCCTRL(*this, "ID_VP_DISTANCE_CHECKBOX", wxCheckBox);
    fitToText(this);
}

void wxZelViewpointDialog::onOK(wxCommandEvent&)
{
    // A control the layout lacks leaves the given value in place.
    if (_name)
        _viewpoint.name = std::string(_name->GetValue().utf8_str());
    if (_position)
        _viewpoint.usePosition = _position->GetValue();
    if (_rotation)
        _viewpoint.useRotation = _rotation->GetValue();
    if (_distance)
        _viewpoint.useDistance = _distance->GetValue();
    // EndModal requires that the dialog was opened with ShowModal, whose result it supplies.
    EndModal(wxID_OK);
}

void wxZelViewpointDialog::onCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

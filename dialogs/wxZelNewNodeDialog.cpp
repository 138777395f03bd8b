/*
 * Offers the type names that can be added under a given parent, together with a texture unit.
 * fillTypes() prepares both controls; OK or a double click on a type ends the modal loop, and the
 * choice stays in the controls for the getters to read afterwards.
 */
#include "dialogs/wxZelNewNodeDialog.h"

#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <zel/SceneEditManager.h>

#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(wxZelNewNodeDialog, wxDialog)
    EVT_LISTBOX_DCLICK(XRCID("ID_NEWNODE_TYPE_LISTBOX"), wxZelNewNodeDialog::onOK)
    EVT_BUTTON(XRCID("ID_NEWNODE_OK_BUTTON"), wxZelNewNodeDialog::onOK)
    EVT_BUTTON(XRCID("ID_NEWNODE_CANCEL_BUTTON"), wxZelNewNodeDialog::onCancel)
wxEND_EVENT_TABLE()

wxZelNewNodeDialog::wxZelNewNodeDialog(wxWindow* parent)
{
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "NewNode");
    _types = XRCCTRL(*this, "ID_NEWNODE_TYPE_LISTBOX", wxListBox);
    _unit = XRCCTRL(*this, "ID_NEWNODE_TEXTUREUNIT_SPINCTRL", wxSpinCtrl);
    fitToText(this);
}

void wxZelNewNodeDialog::fillTypes(osg::Referenced* parent)
{
    if (!_types || !_unit)
        return;
    // Reset before the null check, so a null parent leaves an empty list and unit 0, not the
    // previous parent's choices.
    _types->Clear();
    _unit->SetValue(0);
    if (!parent)
        return;
    for (const std::string& name : zel::SceneEditManager::instance()->getAddableNameList(parent))
        _types->Append(wxString::FromUTF8(name.c_str()));
}

wxString wxZelNewNodeDialog::getTypeName() const
{
    return _types ? _types->GetStringSelection() : wxString();
}

int wxZelNewNodeDialog::getTextureUnit() const
{
    return _unit ? _unit->GetValue() : 0;
}

void wxZelNewNodeDialog::onOK(wxCommandEvent&)
{
    // EndModal() is valid only while the dialog runs under ShowModal(), which then returns this
    // code.
    EndModal(wxID_OK);
}

void wxZelNewNodeDialog::onCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

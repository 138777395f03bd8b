/*
 * Runs a dialog that lists the field library's registered kinds and narrows them by the value type
 * they can feed. The controls come from an XRC layout, so they are looked up after loading and the
 * methods allow for either being null. The type combo holds the filter: fillKinds() rebuilds the
 * list from its selection, and getKindName() reads the choice back.
 */
#include "fields/wxZelNewFieldDialog.h"

#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <osgField/Registry.h>

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(wxZelNewFieldDialog, wxDialog)
    EVT_COMBOBOX(XRCID("ID_NEWFIELD_TYPE_COMBO"), wxZelNewFieldDialog::onTypeSelected)
    EVT_LISTBOX_DCLICK(XRCID("ID_NEWFIELD_FIELD_LISTBOX"), wxZelNewFieldDialog::onOK)
    EVT_BUTTON(XRCID("ID_NEWFIELD_OK_BUTTON"), wxZelNewFieldDialog::onOK)
    EVT_BUTTON(XRCID("ID_NEWFIELD_CANCEL_BUTTON"), wxZelNewFieldDialog::onCancel)
wxEND_EVENT_TABLE()

wxZelNewFieldDialog::wxZelNewFieldDialog(wxWindow* parent)
{
    // Has to precede LoadDialog(), which finds "NewField" among resources already loaded.
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "NewField");
    _types = XRCCTRL(*this, "ID_NEWFIELD_TYPE_COMBO", wxComboBox);
    _kinds = XRCCTRL(*this, "ID_NEWFIELD_FIELD_LISTBOX", wxListBox);
    if (_types)
    {
        // Goes in first, because selectType() and fillKinds() take entry 0 as "no filter".
        _types->Append("All");
        for (const std::string& name : osgField::Registry::instance()->getTypeNames())
        {
            wxString text = wxString::FromUTF8(name.c_str());
            if (_types->FindString(text, true) == wxNOT_FOUND)
                _types->Append(text);
        }
    }
    fillKinds();
    fitToText(this);
}

bool wxZelNewFieldDialog::selectType(const wxString& typeName)
{
    if (!_types)
        return false;
    int entry = typeName.empty() ? 0 : _types->FindString(typeName, true);
    if (entry == wxNOT_FOUND)
        return false;
    // Setting the selection from code sends no combo event, so the kind list stays as it was until
    // fillKinds() is called.
    _types->SetSelection(entry);
    return true;
}

void wxZelNewFieldDialog::fillKinds()
{
    if (!_kinds)
        return;
    _kinds->Clear();
    osgField::Registry* registry = osgField::Registry::instance();
    const int selected = _types ? _types->GetSelection() : wxNOT_FOUND;
    const std::string type = selected > 0 ? std::string(_types->GetString(selected).utf8_str()) : std::string();
    for (unsigned int i = 0; i < registry->getNumFieldWrappers(); ++i)
    {
        osgField::FieldWrapper* wrapper = registry->getFieldWrapper(i);
        // With entry 0 or no selection (-1) every kind passes. Under a filter, a wrapper without a
        // prototype is left out, as its type cannot be tested.
        if (selected > 0 && !(wrapper->getProtoType() && wrapper->getProtoType()->matchesType(type)))
            continue;
        _kinds->Append(wxString::FromUTF8(wrapper->getName().c_str()));
    }
}

wxString wxZelNewFieldDialog::getKindName() const
{
    return _kinds ? _kinds->GetStringSelection() : wxString();
}

void wxZelNewFieldDialog::onTypeSelected(wxCommandEvent&)
{
    fillKinds();
}

void wxZelNewFieldDialog::onOK(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void wxZelNewFieldDialog::onCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

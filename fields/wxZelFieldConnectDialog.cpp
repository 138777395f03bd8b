/*
 * Lets the user pick which field takes a given source as input. setSource must come first: it
 * fills the list with the names of the fields that pass isCandidate, without keeping their
 * pointers. getTarget therefore walks the library again with the same test, so rows and fields
 * match only while neither the fields nor their connections change in between.
 */
#include "fields/wxZelFieldConnectDialog.h"

#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <osgField/Manager.h>
#include <osgField/Registry.h>

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(wxZelFieldConnectDialog, wxDialog)
    EVT_LISTBOX_DCLICK(XRCID("ID_FIELDCONNECT_FIELD_LISTBOX"), wxZelFieldConnectDialog::onOK)
    EVT_BUTTON(XRCID("ID_FIELDCONNECT_OK_BUTTON"), wxZelFieldConnectDialog::onOK)
    EVT_BUTTON(XRCID("ID_FIELDCONNECT_CANCEL_BUTTON"), wxZelFieldConnectDialog::onCancel)
wxEND_EVENT_TABLE()

wxZelFieldConnectDialog::wxZelFieldConnectDialog(wxWindow* parent)
{
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "FieldConnect");
    _type = XRCCTRL(*this, "ID_FIELDCONNECT_TYPE_LABEL", wxStaticText);
    _fields = XRCCTRL(*this, "ID_FIELDCONNECT_FIELD_LISTBOX", wxListBox);
    fitToText(this);
}

// The null tests come first because the later calls go through both pointers; until a source is
// set, no field passes.
bool wxZelFieldConnectDialog::isCandidate(osgField::Field* field) const
{
    return field && _source && field != _source && !field->isLoopConnection(_source) &&
           !_source->isLoopConnection(field) && field->acceptsInput(_source);
}

void wxZelFieldConnectDialog::setSource(osgField::Field* source)
{
    _source = source;
    if (_type)
    {
        // a source that gives nothing has no type to show
        std::vector<std::string> types = osgField::Registry::instance()->getOutputTypeNames(source);
        _type->SetLabel("Type: " + (types.empty() ? wxString("(none)") : wxString::FromUTF8(types.front().c_str())));
    }
    if (!_fields)
        return;
    _fields->Clear();
    osgField::Manager* manager = osgField::Manager::instance();
    for (unsigned int j = 0; j < manager->getNumFields(); ++j)
    {
        osgField::Field* field = manager->getField(j);
        if (isCandidate(field))
            _fields->Append(wxString::FromUTF8(field->getName().c_str()));
    }
}

osgField::Field* wxZelFieldConnectDialog::getTarget() const
{
    if (!_fields || _fields->GetSelection() == wxNOT_FOUND)
        return nullptr;
    const int wanted = _fields->GetSelection();
    // Counts candidates, not library positions, and relies on the list box keeping insertion
    // order. With A, B and C where B is refused, row 1 is C: A counts as 0, B is skipped, C is 1.
    int count = 0;
    osgField::Manager* manager = osgField::Manager::instance();
    for (unsigned int j = 0; j < manager->getNumFields(); ++j)
    {
        osgField::Field* field = manager->getField(j);
        if (!isCandidate(field))
            continue;
        if (count++ == wanted)
            return field;
    }
    return nullptr;
}

void wxZelFieldConnectDialog::onOK(wxCommandEvent&)
{
    // Also reached with no row selected; getTarget then gives null.
    EndModal(wxID_OK);
}

void wxZelFieldConnectDialog::onCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

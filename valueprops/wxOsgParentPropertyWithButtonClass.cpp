#include "valueprops/wxOsgParentPropertyWithButtonClass.h"

#include <wx/propgrid/propgrid.h>

wxOsgParentPropertyWithButtonClass::wxOsgParentPropertyWithButtonClass(const wxString& label,
                                                                       const wxString& name)
    : wxOsgParentPropertyClass(label, name)
{
}

const wxPGEditor* wxOsgParentPropertyWithButtonClass::DoGetEditorClass() const
{
    return wxPGEditor_TextCtrlAndButton;
}

bool wxOsgParentPropertyWithButtonClass::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent&)
{
    // the button is there and does nothing: no change to report
    return false;
}

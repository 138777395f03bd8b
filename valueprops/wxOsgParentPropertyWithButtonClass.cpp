#include "valueprops/wxOsgParentPropertyWithButtonClass.h"

#include <wx/propgrid/propgrid.h>

wxOsgParentPropertyWithButtonClass::wxOsgParentPropertyWithButtonClass(const wxString& label,
                                                                       const wxString& name)
    : wxOsgParentPropertyClass(label, name)
{
}

const wxPGEditor* wxOsgParentPropertyWithButtonClass::DoGetEditorClass() const
{
    // a button that opened nothing would promise an editor there is not
    return wxPGEditor_TextCtrl;
}

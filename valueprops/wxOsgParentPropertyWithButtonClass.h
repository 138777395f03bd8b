#pragma once

#include "valueprops/wxOsgParentPropertyClass.h"

/** The parent row above the items of an array property: a plain parent row
 *  whose editor also has a button, which does nothing. It shares the class
 *  name "wxParentProperty" (one class information of that name can exist). */
class wxOsgParentPropertyWithButtonClass : public wxOsgParentPropertyClass
{
public:
    explicit wxOsgParentPropertyWithButtonClass(const wxString& label = wxPG_LABEL,
                                                const wxString& name = wxPG_LABEL);

    const wxPGEditor* DoGetEditorClass() const override;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
};

#pragma once

#include "valueprops/wxPGValueTypeOsgPointerClass.h"

#include <wx/propgrid/property.h>

/** The row of a reflected pointer: shows the address ("0x" and the full
 *  pointer width in upper-case hex, sixteen digits on a 64-bit build), takes
 *  no text, and has only a button. Clicking the button of a non-null address
 *  reports a change to the grid although the value stays the same: that is
 *  how the inspector is asked to follow the pointer. Reports the class name
 *  "wxOsgPointerProperty". */
class wxOsgPointerPropertyClass : public wxPGProperty
{
public:
    explicit wxOsgPointerPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                       const void* address = nullptr);

    /** A variant carrying a new "OsgPointer" payload with `address`. */
    static wxVariant makeVariant(const void* address, const wxString& name = wxEmptyString);
    /** "0x" and the address in upper-case hex, leading zeros included. */
    static wxString formatAddress(const void* address);

    const void* getOsgValue() const;
    void setOsgValue(const void* address);

    wxString GetClassName() const { return GetClassInfo()->GetClassName(); }

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    /** Typed text never changes an address. */
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    const wxPGEditor* DoGetEditorClass() const override;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

    wxClassInfo* GetClassInfo() const override;
    static wxClassInfo ms_classInfo;

private:
    static wxObject* createObject();
};

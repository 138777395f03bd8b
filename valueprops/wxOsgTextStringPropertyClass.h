#pragma once

#include "valueprops/wxPGValueTypeOsgTextStringClass.h"

#include <wx/propgrid/property.h>

/** The row of an osgText::String, a sequence of Unicode code points. Its
 *  text is those characters, "é" (code 233) as the one character é, and
 *  typed text is taken character by character, so what is typed is what
 *  the text draws and what a saved scene holds. A code that is no character
 *  (a lone surrogate, zero, or beyond U+10FFFF) shows as U+FFFD; text equal
 *  to what the row shows is no change, so such codes survive until the text
 *  is really edited. Reports the class name "wxOsgTextStringProperty". */
class wxOsgTextStringPropertyClass : public wxPGProperty
{
public:
    explicit wxOsgTextStringPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                          const osgText::String& value = osgText::String());

    /** A variant carrying a new "OsgTextString" payload with `value`. */
    static wxVariant makeVariant(const osgText::String& value, const wxString& name = wxEmptyString);
    /** The characters of `value` (see the class). */
    static wxString toText(const osgText::String& value);
    /** One code point per character of `text`. */
    static osgText::String fromText(const wxString& text);

    osgText::String getOsgValue() const;
    void setOsgValue(const osgText::String& value);

    wxString GetClassName() const { return GetClassInfo()->GetClassName(); }

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

    wxClassInfo* GetClassInfo() const override;
    static wxClassInfo ms_classInfo;

private:
    static wxObject* createObject();
};

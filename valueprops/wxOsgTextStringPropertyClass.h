#pragma once

#include "valueprops/wxPGValueTypeOsgTextStringClass.h"

#include <wx/propgrid/property.h>

/** The row of an osgText::String, a sequence of character codes. Its text is
 *  a byte string, one character per byte: the string's UTF-8 encoding, so
 *  "é" (code 233) shows as the two characters of the bytes C3 A9. Typed text
 *  is taken the same way round, one code per character, without decoding
 *  UTF-8: typing the single character of code 233 stores code 233. (A typed
 *  character above 255, which no byte can hold, brings in the bytes of its
 *  UTF-8 encoding.) Every entry counts as a change, even of the same text.
 *  Reports the class name "wxOsgTextStringProperty". */
class wxOsgTextStringPropertyClass : public wxPGProperty
{
public:
    explicit wxOsgTextStringPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                          const osgText::String& value = osgText::String());

    /** A variant carrying a new "OsgTextString" payload with `value`. */
    static wxVariant makeVariant(const osgText::String& value, const wxString& name = wxEmptyString);
    /** The UTF-8 bytes of `value`, one character each. */
    static wxString toText(const osgText::String& value);
    /** One code per character of `text` (see the class). */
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

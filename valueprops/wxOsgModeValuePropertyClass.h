#pragma once

#include <wx/propgrid/props.h>

/** The value of a GL mode as OSG keeps it: ON or OFF, with OVERRIDE,
 *  PROTECTED and INHERIT, one check box each. The row reads "OFF" where the
 *  ON flag is not set, so that a mode switched off does not read as empty. */
class wxOsgModeValuePropertyClass : public wxFlagsProperty
{
public:
    wxOsgModeValuePropertyClass(const wxString& label, const wxString& name, unsigned int value);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

    /** The text of a mode's value: "ON", "OFF", "ON, OVERRIDE"... */
    static wxString valueText(unsigned int value);
};

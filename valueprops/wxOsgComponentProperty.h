#pragma once

#include <wx/propgrid/props.h>

/** One number of an OSG value row: the grid's floating-point property with
 *  two differences. Its text is "%f" with trailing zeros and then a trailing
 *  point removed (0.0000001 shows 0, -0.0000001 shows -0), where the grid's
 *  own float row would print 1e-07; the full value keeps all six decimals.
 *  And a text that is not a number is refused with the grid's error message
 *  in the status bar, which wxPropertyGrid 3.2 no longer shows by itself:
 *  every bad text, typed or pasted, is told there, never in a message box.
 *  It reports the class name of the grid's float row, "wxFloatProperty". */
class wxOsgComponentProperty : public wxFloatProperty
{
public:
    wxOsgComponentProperty(const wxString& label, const wxString& name, double value);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    wxValidator* DoGetValidator() const override;

    /** "%f" without its trailing zeros and point; `full` keeps them. */
    static wxString formatNumber(double value, bool full);
};

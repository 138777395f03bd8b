#pragma once

#include "valueprops/NumberPrecision.h"

#include <wx/propgrid/props.h>

/** One number row: a component of an OSG value row, or a plain float or
 *  double property. It is the grid's floating-point property with these
 *  differences. It knows the precision of the number it stands for (float,
 *  double or integer) and shows the shortest text that reads back to its
 *  value at that precision (0.8f shows 0.8, not the six decimals the grid's
 *  float row keeps), so no digit is lost by entering the shown text again.
 *  A text that reads back to the value held is no change, so the same
 *  number entered again writes nothing. And a text that is not a number is
 *  refused with the grid's error message in the status bar, which
 *  wxPropertyGrid 3.2 no longer shows by itself: every bad text, typed or
 *  pasted, is told there, never in a message box. It reports the class name
 *  of the grid's float row, "wxFloatProperty". */
class wxOsgComponentProperty : public wxFloatProperty
{
public:
    wxOsgComponentProperty(const wxString& label, const wxString& name, double value,
                           valueprops::NumberPrecision precision);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    wxValidator* DoGetValidator() const override;

    /** The shortest text that reads back to `value` at `precision`: fixed
     *  point for magnitudes from 1e-4 to below 1e16, else with an exponent
     *  (3.42285e-08); "inf", "-inf" and "nan" as the C library prints them. */
    static wxString formatNumber(double value, valueprops::NumberPrecision precision);

    /** Whether `a` and `b` are the same number at `precision`: equal once
     *  narrowed to it, with the same sign (0 and -0 differ), or both NaN of
     *  the same sign. */
    static bool sameNumber(double a, double b, valueprops::NumberPrecision precision);

private:
    valueprops::NumberPrecision _precision;
};

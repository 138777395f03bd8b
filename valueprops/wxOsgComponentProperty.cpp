#include "valueprops/wxOsgComponentProperty.h"

#include <wx/propgrid/propgrid.h>

wxOsgComponentProperty::wxOsgComponentProperty(const wxString& label, const wxString& name, double value)
    : wxFloatProperty(label, name, value)
{
}

wxString wxOsgComponentProperty::formatNumber(double value, bool full)
{
    wxString text = wxString::Format(wxS("%f"), value);
    if (full)
        return text;
    // only a fixed-point number has zeros to drop; "inf" and "nan" have none
    size_t point = text.find_first_of(wxS(".,"));
    if (point == wxString::npos)
        return text;
    size_t last = text.find_last_not_of(wxS('0'));
    if (last == point)
        --last;
    text.resize(last + 1);
    return text;
}

wxString wxOsgComponentProperty::ValueToString(wxVariant& value, int argFlags) const
{
    double number = 0.0;
    if (value.IsNull() || !value.Convert(&number))
        return wxString();
    return formatNumber(number, (argFlags & wxPG_FULL_VALUE) != 0);
}

bool wxOsgComponentProperty::StringToValue(wxVariant& variant, const wxString& text, int argFlags) const
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    double number = 0.0;
    if (trimmed.empty() || !trimmed.ToDouble(&number))
    {
        // programmatic sets fail quietly; what the user typed is answered
        wxPropertyGrid* grid = GetGrid();
        if (grid && !(argFlags & wxPG_PROGRAMMATIC_VALUE))
            grid->ShowPropertyError(this,
                                    wxString::Format(_("\"%s\" is not a floating-point number."), trimmed));
        return false;
    }
    if (!variant.IsNull() && variant.GetType() == wxPG_VARIANT_TYPE_DOUBLE && variant.GetDouble() == number)
        return false;
    variant = number;
    return true;
}

#include "valueprops/wxOsgComponentProperty.h"

#include <wx/propgrid/propgrid.h>

namespace {

/** The grid's number validator keeps the keys of anything but a number out
 *  of the editor; a text pasted in it judges only when entered, in a modal
 *  box of its own ("is an invalid character"). This one filters the keys
 *  alike and lets every entered text through to StringToValue, which tells
 *  a bad number in the status bar like any other. */
class ComponentValidator : public wxNumericPropertyValidator
{
public:
    ComponentValidator() : wxNumericPropertyValidator(wxNumericPropertyValidator::Float) {}

    wxObject* Clone() const override { return new ComponentValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
};

} // namespace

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

wxValidator* wxOsgComponentProperty::DoGetValidator() const
{
    // one validator for every row, freed with the grid's globals; the
    // toolkit's helper macros would make three of it, as they name their
    // argument three times, and lose one
    static wxValidator* validator = nullptr;
    if (!validator)
    {
        validator = new ComponentValidator;
        wxPGGlobalVars->m_arrValidators.push_back(validator);
    }
    return validator;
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

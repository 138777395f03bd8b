#include "valueprops/wxOsgComponentProperty.h"

#include <wx/propgrid/propgrid.h>

#include <algorithm>
#include <cmath>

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

/** `value` rounded to `digits` significant digits, fixed point where "%g"
 *  would use it (and on to 1e16, so a large coordinate keeps its plain
 *  digits), else with an exponent. */
wxString numberText(double value, int digits)
{
    wxString scientific = wxString::Format(wxS("%.*e"), digits - 1, value);
    long exponent = 0;
    size_t mark = scientific.find_last_of(wxS("eE"));
    if (mark == wxString::npos || !scientific.Mid(mark + 1).ToLong(&exponent))
        return scientific;
    if (exponent < -4 || exponent >= 16)
        return scientific;
    return wxString::Format(wxS("%.*f"), static_cast<int>(std::max(0L, digits - 1 - exponent)), value);
}

} // namespace

wxOsgComponentProperty::wxOsgComponentProperty(const wxString& label, const wxString& name, double value,
                                               valueprops::NumberPrecision precision)
    : wxFloatProperty(label, name, value), _precision(precision)
{
}

bool wxOsgComponentProperty::sameNumber(double a, double b, valueprops::NumberPrecision precision)
{
    if (precision == valueprops::NumberPrecision::Float)
    {
        float narrowA = static_cast<float>(a);
        float narrowB = static_cast<float>(b);
        if (std::isnan(narrowA) || std::isnan(narrowB))
            return std::isnan(narrowA) && std::isnan(narrowB) && std::signbit(narrowA) == std::signbit(narrowB);
        return narrowA == narrowB && std::signbit(narrowA) == std::signbit(narrowB);
    }
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

wxString wxOsgComponentProperty::formatNumber(double value, valueprops::NumberPrecision precision)
{
    if (!std::isfinite(value))
        return wxString::Format(wxS("%g"), value);
    // a float needs at most 9 significant digits to come back, a double 17
    const int most = precision == valueprops::NumberPrecision::Float ? 9 : 17;
    wxString text;
    for (int digits = 1; digits <= most; ++digits)
    {
        text = numberText(value, digits);
        double back = 0.0;
        if (text.ToDouble(&back) && sameNumber(back, value, precision))
            break;
    }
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

wxString wxOsgComponentProperty::ValueToString(wxVariant& value, int /*argFlags: the text is already whole*/) const
{
    double number = 0.0;
    if (value.IsNull() || !value.Convert(&number))
        return wxString();
    return formatNumber(number, _precision);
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
    if (!variant.IsNull() && variant.GetType() == wxPG_VARIANT_TYPE_DOUBLE &&
        sameNumber(variant.GetDouble(), number, _precision))
        return false;
    // a float row holds what a float keeps, as the number it writes will be
    if (_precision == valueprops::NumberPrecision::Float)
        number = static_cast<double>(static_cast<float>(number));
    variant = number;
    return true;
}

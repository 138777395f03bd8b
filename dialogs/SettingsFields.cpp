/*
 * Moves values between the controls of a settings dialog and plain numbers, flags and polygon
 * modes. The functions keep no state, and each one that takes a control accepts null.
 */
#include "dialogs/SettingsFields.h"

#include <osg/PolygonMode>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <climits>
#include <cmath>
#include <cstdlib>

wxString SettingsFields::number(double value)
{
    // a negative zero is the zero it equals; "-0" reads as a sign gone wrong
    if (value == 0.0)
        value = 0.0;
    // "%g" keeps six significant digits, so 0.1234567 shows as 0.123457 and reads back as that.
    return wxString::Format("%g", value);
}

double SettingsFields::read(const wxTextCtrl* field)
{
    return field ? std::atof(field->GetValue().mb_str()) : 0.0;
}

int SettingsFields::readInteger(const wxTextCtrl* field)
{
    double value = read(field);
    // NaN and values beyond int are sorted out first, as casting them is undefined. "1e12" gives
    // INT_MAX, "-2.7" gives -2.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

void SettingsFields::show(wxTextCtrl* field, double value)
{
    if (field)
        field->ChangeValue(number(value));
}

void SettingsFields::showInteger(wxTextCtrl* field, int value)
{
    if (field)
        field->ChangeValue(wxString::Format("%i", value));
}

void SettingsFields::show(wxCheckBox* box, bool value)
{
    if (box)
        box->SetValue(value);
}

void SettingsFields::select(wxComboBox* combo, int index)
{
    // The range check also takes the -1 of polygonModeIndex, which leaves the selection alone.
    if (combo && index >= 0 && index < static_cast<int>(combo->GetCount()))
        combo->SetSelection(index);
}

wxString SettingsFields::text(const wxComboBox* combo)
{
    return combo ? combo->GetValue() : wxString();
}

int SettingsFields::polygonModeIndex(unsigned int mode)
{
    switch (mode)
    {
    case GL_FILL: return 0;
    case GL_LINE: return 1;
    case GL_POINT: return 2;
    default: return -1;
    }
}

unsigned int SettingsFields::polygonModeOf(const wxString& text)
{
    // The empty text that text() gives for a missing combo ends as GL_POINT too.
    return text == "Fill" ? GL_FILL : text == "Line" ? GL_LINE : GL_POINT;
}

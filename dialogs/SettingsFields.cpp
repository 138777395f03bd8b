#include "dialogs/SettingsFields.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <cstdlib>

wxString SettingsFields::number(double value)
{
    return wxString::Format("%g", value);
}

double SettingsFields::read(const wxTextCtrl* field)
{
    return field ? std::atof(field->GetValue().mb_str()) : 0.0;
}

void SettingsFields::show(wxTextCtrl* field, double value)
{
    if (field)
        field->ChangeValue(number(value));
}

void SettingsFields::select(wxComboBox* combo, int index)
{
    if (combo && index >= 0 && index < static_cast<int>(combo->GetCount()))
        combo->SetSelection(index);
}

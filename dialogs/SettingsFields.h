#pragma once

#include <wx/string.h>

class wxComboBox;
class wxTextCtrl;

/** How the live settings dialogs show and read their values: numbers shown
 *  with "%g" and read as the C library reads them, so text with no number
 *  reads 0 and nothing is reported. */
class SettingsFields
{
public:
    static wxString number(double value);
    /** The field's text read with atof; a missing field reads 0. */
    static double read(const wxTextCtrl* field);
    /** Shows `value` without raising a text event. */
    static void show(wxTextCtrl* field, double value);
    /** Selects entry `index` when the combo has it; other values leave it. */
    static void select(wxComboBox* combo, int index);
};

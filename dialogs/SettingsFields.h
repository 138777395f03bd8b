#pragma once

#include <wx/string.h>

class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

/** How the live settings dialogs show and read their values: numbers shown
 *  with "%g" (whole numbers with "%i") and read as the C library reads them,
 *  so text with no number reads 0 and nothing is reported. Missing controls
 *  (a layout without them) are passed over. */
class SettingsFields
{
public:
    static wxString number(double value);
    /** The field's text read with atof; a missing field reads 0. */
    static double read(const wxTextCtrl* field);
    /** The field read with atof and truncated toward zero; values no int
     *  holds end at its limits. */
    static int readInteger(const wxTextCtrl* field);
    /** Shows `value` without raising a text event. */
    static void show(wxTextCtrl* field, double value);
    static void showInteger(wxTextCtrl* field, int value);
    static void show(wxCheckBox* box, bool value);
    /** Selects entry `index` when the combo has it; other values leave it. */
    static void select(wxComboBox* combo, int index);
    /** The combo's displayed text, empty for a missing combo. */
    static wxString text(const wxComboBox* combo);
    /** The entry of a polygon mode in the combos that list "Fill", "Line"
     *  and "Point"; -1 for a mode they do not list. */
    static int polygonModeIndex(unsigned int mode);
    /** The polygon mode such a combo's text names; any other text is points. */
    static unsigned int polygonModeOf(const wxString& text);
};

#pragma once

#include <wx/dialog.h>

#include <vector>

class wxCheckBox;

/** Chooses the passes of OSG's optimiser for Optimize Sub Tree, as the
 *  optimiser's own option bits; the choice lasts for the run. */
class wxOsgOptimizeDialog : public wxDialog
{
public:
    explicit wxOsgOptimizeDialog(wxWindow* parent);

    /** The passes chosen at the last OK (the optimiser's defaults before). */
    unsigned int getOptionBits() const { return _optionBits; }

private:
    void onOK(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    unsigned int _optionBits;
    std::vector<std::pair<wxCheckBox*, unsigned int>> _boxes;

    wxDECLARE_EVENT_TABLE();
};

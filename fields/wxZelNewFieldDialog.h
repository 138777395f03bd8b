#pragma once

#include <wx/dialog.h>

class wxComboBox;
class wxListBox;

/** Chooses the kind of a new field among the field library's kinds, all of
 *  them or only those that can feed a chosen value type. */
class wxZelNewFieldDialog : public wxDialog
{
public:
    explicit wxZelNewFieldDialog(wxWindow* parent);

    /** Selects the type entry of that text ("All" for an empty text); false,
     *  and the selection left as it was, when there is no such entry. */
    bool selectType(const wxString& typeName);
    /** Refills the kind list for the type selected. */
    void fillKinds();
    /** The chosen kind's name; empty when none is chosen. */
    wxString getKindName() const;

    wxComboBox* getTypeCombo() const { return _types; }
    wxListBox* getKindList() const { return _kinds; }

private:
    void onTypeSelected(wxCommandEvent& event);
    void onOK(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    wxComboBox* _types = nullptr;
    wxListBox* _kinds = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include <wx/dialog.h>

class wxListBox;
class wxStaticText;

namespace osgField {
class Field;
}

/** Chooses the field a source field is connected to: every field of the
 *  library that takes the source's values without closing a loop. */
class wxZelFieldConnectDialog : public wxDialog
{
public:
    explicit wxZelFieldConnectDialog(wxWindow* parent);

    /** Shows the source's type and lists the fields it can feed. */
    void setSource(osgField::Field* source);
    /** The field of the chosen entry, found again among the library's
     *  fields; null when nothing is chosen or the fields changed. */
    osgField::Field* getTarget() const;

    wxStaticText* getTypeLabel() const { return _type; }
    wxListBox* getFieldList() const { return _fields; }

private:
    bool isCandidate(osgField::Field* field) const;
    void onOK(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    wxStaticText* _type = nullptr;
    wxListBox* _fields = nullptr;
    /** Owned by the field library. */
    osgField::Field* _source = nullptr;

    wxDECLARE_EVENT_TABLE();
};

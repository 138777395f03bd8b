#pragma once

#include <wx/dialog.h>

class wxListBox;
class wxSpinCtrl;

namespace osg {
class Referenced;
}

/** Chooses the type of the object New Node adds under the current object, and
 *  the texture unit for a texture attribute. The list is what the scene-edit
 *  rules say the parent takes, in their order. */
class wxZelNewNodeDialog : public wxDialog
{
public:
    explicit wxZelNewNodeDialog(wxWindow* parent);

    /** Refills the list for `parent` (empty for null) and resets the unit to 0. */
    void fillTypes(osg::Referenced* parent);
    /** The chosen type name, or empty. */
    wxString getTypeName() const;
    int getTextureUnit() const;

private:
    void onOK(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    wxListBox* _types = nullptr;
    wxSpinCtrl* _unit = nullptr;

    wxDECLARE_EVENT_TABLE();
};

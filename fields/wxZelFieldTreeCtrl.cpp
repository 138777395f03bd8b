/*
 * Shows the field library as nested chains, each field above the fields it feeds. rebuild discards
 * the whole tree and starts a chain at the global time and at each field without input; addChain
 * then follows the outputs downwards, so other fields appear only beneath their sources.
 */
#include "fields/wxZelFieldTreeCtrl.h"

#include "scenetree/KindPicture.h"

#include <osgField/Manager.h>

#include <wx/imaglist.h>

namespace {

/** A 15 x 15 picture: a dark frame and a dark grey letter at the top on the
 *  kind's colour. */
wxBitmap fieldBitmap(const wxColour& background, const wxString& letter)
{
    return kindPicture(15, background, letter, KindPictureStyle{false, wxColour(32, 32, 32), false});
}

} // namespace

wxZelFieldTreeCtrl::wxZelFieldTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                       const wxSize& size, long style, const wxValidator& validator,
                                       const wxString& name)
    : ObjectTreeCtrl(parent, id, position, size, style, validator, name)
{
    // The order of the pictures fixes the indices addChain uses: 0 is P, 1 is F for a
    // PropertyField. AssignImageList makes the control the owner of the list.
    wxImageList* images = new wxImageList(15, 15, false, 2);
    images->Add(fieldBitmap(wxColour("#CCFFCC"), "P"));
    images->Add(fieldBitmap(wxColour(255, 255, 255), "F"));
    AssignImageList(images);
}

void wxZelFieldTreeCtrl::rebuild()
{
    Freeze();
    DeleteAllItems();
    wxTreeItemId root = AddRoot("Fields");
    osgField::Manager* manager = osgField::Manager::instance();
    addChain(root, manager->getGlobalTime());
    for (unsigned int i = 0; i < manager->getNumFields(); ++i)
    {
        osgField::Field* field = manager->getField(i);
        if (field && !field->hasInput())
            addChain(root, field);
    }
    Expand(root);
    Unselect();
    Thaw();
}

// Recurses into each output, so a field reached along two paths gets two items, and the recursion
// ends only if the connections hold no loop.
void wxZelFieldTreeCtrl::addChain(const wxTreeItemId& parent, osgField::Field* field)
{
    if (!field)
        return;
    int image = dynamic_cast<osgField::PropertyField*>(field) ? 1 : 0;
    wxTreeItemId item =
        AppendItem(parent, wxString::FromUTF8(field->getName().c_str()), image, -1, field);
    for (unsigned int j = 0; j < field->getNumOutputFields(); ++j)
        addChain(item, field->getOutputField(j));
    Expand(item);
}

#pragma once

#include <wx/treectrl.h>

namespace osg {
class Referenced;
}

namespace osgField {
class Field;
}

/** The data-flow chains of the field library as a tree: the global time's
 *  chain first, then every chain that starts with a field without input;
 *  each field lists the fields it feeds. Rebuilt whole after every change. */
class wxZelFieldTreeCtrl : public wxTreeCtrl
{
public:
    wxZelFieldTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS,
                       const wxValidator& validator = wxDefaultValidator, const wxString& name = "treeCtrl");

    void rebuild();

    /** Selects the first item, in pre-order, holding `object`. */
    bool selectField(osg::Referenced* object);

    /** The item's field, or null (the root). */
    osg::Referenced* getItemObject(const wxTreeItemId& item) const;

    /** The generic tree selects its root whenever nothing is selected; this
     *  tree stays without selection until an item is chosen. */
    void OnInternalIdle() override;

private:
    void addChain(const wxTreeItemId& parent, osgField::Field* field);
    bool findAndSelect(osg::Referenced* object, const wxTreeItemId& parent);
};

#pragma once

#include "scenetree/ObjectTreeCtrl.h"

namespace osg {
class Referenced;
}

namespace osgField {
class Field;
}

/** The data-flow chains of the field library as a tree: the global time's
 *  chain first, then every chain that starts with a field without input;
 *  each field lists the fields it feeds. Rebuilt whole after every change. */
class wxZelFieldTreeCtrl : public ObjectTreeCtrl
{
public:
    wxZelFieldTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS,
                       const wxValidator& validator = wxDefaultValidator, const wxString& name = "treeCtrl");

    void rebuild();

    /** Selects the first item, in pre-order, holding `object`. */
    bool selectField(osg::Referenced* object) { return selectObject(object); }

private:
    void addChain(const wxTreeItemId& parent, osgField::Field* field);
};

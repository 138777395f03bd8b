#pragma once

#include <wx/dnd.h>

class Scenewright;
class wxOsgTreeCtrl;

namespace osg {
class Group;
}

/** Scene files dropped on a group's item of the scene tree are imported
 *  under that group as Import File does, all of them one step. A drop
 *  anywhere else in the tree is refused. */
class SceneTreeDrop : public wxFileDropTarget
{
public:
    SceneTreeDrop(Scenewright& frame, wxOsgTreeCtrl& tree);

    /** The group whose item lies at (x, y) of the tree; null for none. */
    osg::Group* groupAt(wxCoord x, wxCoord y) const;

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
    /** Imports once the drop is over: a message told while the desktop
     *  still waits for the drop to end would hold it. */
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    Scenewright& _frame;
    wxOsgTreeCtrl& _tree;
};

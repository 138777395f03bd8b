#pragma once

#include <wx/treebase.h>

class Scenewright;
class SceneDocument;
class wxTreeEvent;

namespace osg {
class Node;
}

/** Editing the scene through its tree: Remove Item takes the chosen object
 *  from the object the tree shows it under, and a node dragged onto a group
 *  moves there (with Ctrl held, it is added there once more). */
class TreeEditCommands
{
public:
    TreeEditCommands(Scenewright& frame, SceneDocument& document);

    /** The scene tree's chosen item when it holds the current object and
     *  Remove Item can take its object from the item above it. */
    wxTreeItemId removableItem() const;
    /** Remove Item for the scene tree's chosen item. */
    void removeChosenItem();
    /** Removes the object of a scene tree item from the object of the item
     *  above it; false when it cannot (the root, an object of no scene). */
    bool removeTreeItem(const wxTreeItemId& item);
    /** Moves (or, with `instance`, adds once more) the node of a scene tree
     *  item under the group of another item; the status bar says why when
     *  it refuses. */
    bool moveTreeItem(const wxTreeItemId& item, const wxTreeItemId& target, bool instance);

private:
    void onBeginDrag(wxTreeEvent& event);
    void onEndDrag(wxTreeEvent& event);

    /** Whether `node` lies in the scene the user edits. */
    bool inScene(osg::Node* node) const;

    Scenewright& _frame;
    SceneDocument& _document;
    /** The scene tree item a drag started from. */
    wxTreeItemId _dragItem;
};

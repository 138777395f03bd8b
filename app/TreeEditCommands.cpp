/*
 * Turns gestures in the scene tree into edits of the document. A tree item is first translated
 * into an object, the object holding it and the number of the reference meant; the document then
 * makes the change, and the frame chooses the object to show next. A drag passes through two
 * events: the first keeps the item it started from, the second hands that item and the drop target
 * to the move. Checks come before the edit, and the tree itself is not altered here.
 */
#include "app/TreeEditCommands.h"

#include "app/Scenewright.h"
#include "desktop/FileMessages.h"
#include "document/Ownership.h"
#include "document/SceneDocument.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Group>
#include <zel/SceneReach.h>

#include <wx/utils.h>

namespace {

/** How often `object` appears among the items above `item` under the same
 *  parent: which of a group's several references to one node the item is. */
unsigned int occurrenceOf(const wxOsgTreeCtrl* tree, const wxTreeItemId& item)
{
    osg::Referenced* object = tree->getItemObject(item);
    unsigned int count = 0;
    // With the siblings A, B, A, the first A gives 0 and the last gives 1, so the document can
    // tell the two references apart.
    for (wxTreeItemId sibling = tree->GetPrevSibling(item); sibling.IsOk(); sibling = tree->GetPrevSibling(sibling))
        if (tree->getItemObject(sibling) == object)
            ++count;
    return count;
}

/** The node of the item, or of the nearest item above it holding a node. */
osg::Node* nodeAtOrAbove(const wxOsgTreeCtrl* tree, wxTreeItemId item)
{
    // The climb ends at the root, whose parent is an invalid item.
    for (; item.IsOk(); item = tree->GetItemParent(item))
        if (osg::Node* node = dynamic_cast<osg::Node*>(tree->getItemObject(item)))
            return node;
    return nullptr;
}

// Gives for instance: Geode "wheel", or just Geode when the name is empty. Null and objects that
// are not an osg::Object become "the item".
wxString nameOf(osg::Referenced* object)
{
    osg::Object* named = dynamic_cast<osg::Object*>(object);
    if (!named)
        return "the item";
    wxString name = named->className();
    if (!named->getName().empty())
        name << " \"" << wxString::FromUTF8(named->getName().c_str()) << "\"";
    return name;
}

} // namespace

// Both bindings keep a pointer to this object, so it must live as long as the frame can deliver
// tree events.
TreeEditCommands::TreeEditCommands(Scenewright& frame, SceneDocument& document)
    : _frame(frame), _document(document)
{
    _frame.Bind(wxEVT_TREE_BEGIN_DRAG, &TreeEditCommands::onBeginDrag, this, Scenewright::ID_SCENE_TREE);
    _frame.Bind(wxEVT_TREE_END_DRAG, &TreeEditCommands::onEndDrag, this, Scenewright::ID_SCENE_TREE);
}

bool TreeEditCommands::inScene(osg::Node* node) const
{
    return _document.holds(node);
}

// Applies the tests of removeTreeItem without changing anything or showing a message; an invalid
// item means no.
wxTreeItemId TreeEditCommands::removableItem() const
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    osg::Referenced* current = _frame.getCurrentObject();
    wxTreeItemId item = tree->GetSelection();
    // The current object need not be the one selected in this tree; removing would then hit
    // something other than what the user is looking at.
    if (!item.IsOk() || !current || tree->getItemObject(item) != current)
        return wxTreeItemId();
    wxTreeItemId parent = tree->GetItemParent(item);
    // The holder may be no node itself. For a material under a state set, the climb goes on to the
    // node holding the state set, and that one must be in the scene.
    if (!parent.IsOk() || !ownership::canTake(tree->getItemObject(parent), current) ||
        !inScene(nodeAtOrAbove(tree, parent)))
        return wxTreeItemId();
    return item;
}

void TreeEditCommands::removeChosenItem()
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    wxTreeItemId item = tree->GetSelection();
    if (item.IsOk() && tree->getItemObject(item) == _frame.getCurrentObject())
        removeTreeItem(item);
}

bool TreeEditCommands::removeTreeItem(const wxTreeItemId& item)
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    // Held by reference, as the document may drop the last other reference during the removal.
    osg::ref_ptr<osg::Referenced> object = tree->getItemObject(item);
    wxTreeItemId parent = item.IsOk() ? tree->GetItemParent(item) : wxTreeItemId();
    // An object with nothing above it is the root and gets a message; an item without an object is
    // refused silently.
    if (!object.valid() || !parent.IsOk())
    {
        if (object.valid())
            FileMessages::tell(&_frame, "The scene's root cannot be removed.");
        return false;
    }
    osg::ref_ptr<osg::Referenced> owner = tree->getItemObject(parent);
    if (!ownership::canTake(owner.get(), object.get()) || !inScene(nodeAtOrAbove(tree, parent)))
        return false;
    // The occurrence is counted while the item still stands among its siblings, before the
    // document changes.
    if (!_document.remove(owner.get(), object.get(), occurrenceOf(tree, item)))
        return false;
    // the object it was taken from is chosen instead
    _frame.setCurrentObject(owner.get(), true);
    return true;
}

// wx starts a tree drag only if the handler calls Allow(), so each early return refuses it.
void TreeEditCommands::onBeginDrag(wxTreeEvent& event)
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    wxTreeItemId item = event.GetItem();
    wxTreeItemId parent = item.IsOk() ? tree->GetItemParent(item) : wxTreeItemId();
    // only a node held by a group moves: the root and what a node holds
    // otherwise (state sets, attributes, images) stay
    if (!parent.IsOk() || !dynamic_cast<osg::Node*>(tree->getItemObject(item)) ||
        !dynamic_cast<osg::Group*>(tree->getItemObject(parent)))
        return;
    // Kept because the end event names the item dropped on, not the one dragged.
    _dragItem = item;
    event.Allow();
}

void TreeEditCommands::onEndDrag(wxTreeEvent& event)
{
    wxTreeItemId item = _dragItem;
    // Cleared before the move, so that a later end event cannot use an old item.
    _dragItem = wxTreeItemId();
    // Ctrl counts at the moment of the drop, not when the drag began.
    if (item.IsOk())
        moveTreeItem(item, event.GetItem(), wxGetKeyState(WXK_CONTROL));
}

// Checks run from the cheapest to the walk through the graph. The graph is touched only once they
// have all passed.
bool TreeEditCommands::moveTreeItem(const wxTreeItemId& item, const wxTreeItemId& target, bool instance)
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    // This reference keeps the node alive while it is between its old and new group.
    osg::ref_ptr<osg::Node> node = dynamic_cast<osg::Node*>(tree->getItemObject(item));
    wxTreeItemId parent = item.IsOk() ? tree->GetItemParent(item) : wxTreeItemId();
    osg::ref_ptr<osg::Group> from = parent.IsOk() ? dynamic_cast<osg::Group*>(tree->getItemObject(parent)) : nullptr;
    // A drop on empty space or on the item itself counts as a drag given up, so no message
    // appears.
    if (!node.valid() || !from.valid() || !target.IsOk() || target == item)
        return false;
    const wxString what = instance ? "Did not add an instance of " + nameOf(node.get())
                                   : "Did not move " + nameOf(node.get());
    osg::ref_ptr<osg::Group> group = dynamic_cast<osg::Group*>(tree->getItemObject(target));
    if (!group.valid() || !inScene(group.get()) || !inScene(from.get()))
    {
        FileMessages::tell(&_frame, what + ": a node goes under a group.");
        return false;
    }
    // a geode holds drawables, any other group nodes
    const bool drawable = node->asDrawable() != nullptr;
    // Refuses both mismatches at once: a drawable on a plain group (true, false) and a plain group
    // on a geode (false, true). Equal values pass.
    if (drawable != (group->asGeode() != nullptr))
    {
        FileMessages::tell(&_frame,
                           what + (drawable ? ": a drawable goes under a geode." : ": a geode holds drawables only."));
        return false;
    }
    // the group is the node or lies under it: the graph would be a loop
    // that no traversal ever leaves
    if (zel::reach::isUnder(group.get(), node.get()))
    {
        // Example: if A holds B, dropping A on B would put A below itself.
        FileMessages::tell(&_frame, what + ": " + nameOf(group.get()) +
                                        (group.get() == node.get() ? " is the node itself" : " lies under it") +
                                        ", so the scene would contain itself.");
        return false;
    }
    std::string problem;
    if (!_document.moveNode(node.get(), from.get(), occurrenceOf(tree, item), group.get(), instance, &problem))
    {
        // The document can refuse without giving a reason; then nothing is shown.
        if (!problem.empty())
            FileMessages::tell(&_frame, what + ": " + wxString::FromUTF8(problem.c_str()) + ".");
        return false;
    }
    // Clears the reason an earlier refused move may have left in the status bar.
    _frame.SetStatusText(wxEmptyString);
    _frame.setCurrentObject(node.get(), true);
    return true;
}

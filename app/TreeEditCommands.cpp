// Editing the scene through its tree: Remove Item takes the chosen object
// from the object the tree shows it under, and a node dragged onto a group
// moves there (with Ctrl held, it is added there once more).
#include "app/Scenewright.h"

#include "desktop/FileMessages.h"
#include "document/Ownership.h"
#include "document/SceneDocument.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Group>
#include <osgField/Field.h>

#include <wx/utils.h>

namespace {

/** How often `object` appears among the items above `item` under the same
 *  parent: which of a group's several references to one node the item is. */
unsigned int occurrenceOf(const wxOsgTreeCtrl* tree, const wxTreeItemId& item)
{
    osg::Referenced* object = tree->getItemObject(item);
    unsigned int count = 0;
    for (wxTreeItemId sibling = tree->GetPrevSibling(item); sibling.IsOk(); sibling = tree->GetPrevSibling(sibling))
        if (tree->getItemObject(sibling) == object)
            ++count;
    return count;
}

/** The node of the item, or of the nearest item above it holding a node. */
osg::Node* nodeAtOrAbove(const wxOsgTreeCtrl* tree, wxTreeItemId item)
{
    for (; item.IsOk(); item = tree->GetItemParent(item))
        if (osg::Node* node = dynamic_cast<osg::Node*>(tree->getItemObject(item)))
            return node;
    return nullptr;
}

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

wxTreeItemId Scenewright::removableItem() const
{
    wxTreeItemId item = _sceneTree->GetSelection();
    if (!item.IsOk() || !_currentObject.valid() || _sceneTree->getItemObject(item) != _currentObject.get())
        return wxTreeItemId();
    wxTreeItemId parent = _sceneTree->GetItemParent(item);
    if (!parent.IsOk() || !ownership::canTake(_sceneTree->getItemObject(parent), _currentObject.get()) ||
        !inScene(nodeAtOrAbove(_sceneTree, parent)))
        return wxTreeItemId();
    return item;
}

void Scenewright::onRemoveItem(wxCommandEvent&)
{
    if (osgField::Field* field = dynamic_cast<osgField::Field*>(_currentObject.get()))
    {
        removeField(field);
        return;
    }
    wxTreeItemId item = _sceneTree->GetSelection();
    if (item.IsOk() && _sceneTree->getItemObject(item) == _currentObject.get())
        removeTreeItem(item);
}

bool Scenewright::removeTreeItem(const wxTreeItemId& item)
{
    osg::ref_ptr<osg::Referenced> object = _sceneTree->getItemObject(item);
    wxTreeItemId parent = item.IsOk() ? _sceneTree->GetItemParent(item) : wxTreeItemId();
    if (!object.valid() || !parent.IsOk())
    {
        if (object.valid())
            FileMessages::tell(this, "The scene's root cannot be removed.");
        return false;
    }
    osg::ref_ptr<osg::Referenced> owner = _sceneTree->getItemObject(parent);
    if (!ownership::canTake(owner.get(), object.get()) || !inScene(nodeAtOrAbove(_sceneTree, parent)))
        return false;
    if (!_document->remove(owner.get(), object.get(), occurrenceOf(_sceneTree, item)))
        return false;
    // the object it was taken from is chosen instead
    _currentObject = nullptr;
    setCurrentObject(owner.get(), true);
    return true;
}

void Scenewright::onTreeBeginDrag(wxTreeEvent& event)
{
    wxTreeItemId item = event.GetItem();
    wxTreeItemId parent = item.IsOk() ? _sceneTree->GetItemParent(item) : wxTreeItemId();
    // only a node held by a group moves: the root and what a node holds
    // otherwise (state sets, attributes, images) stay
    if (!parent.IsOk() || !dynamic_cast<osg::Node*>(_sceneTree->getItemObject(item)) ||
        !dynamic_cast<osg::Group*>(_sceneTree->getItemObject(parent)))
        return;
    _dragItem = item;
    event.Allow();
}

void Scenewright::onTreeEndDrag(wxTreeEvent& event)
{
    wxTreeItemId item = _dragItem;
    _dragItem = wxTreeItemId();
    if (item.IsOk())
        moveTreeItem(item, event.GetItem(), wxGetKeyState(WXK_CONTROL));
}

bool Scenewright::moveTreeItem(const wxTreeItemId& item, const wxTreeItemId& target, bool instance)
{
    osg::ref_ptr<osg::Node> node = dynamic_cast<osg::Node*>(_sceneTree->getItemObject(item));
    wxTreeItemId parent = item.IsOk() ? _sceneTree->GetItemParent(item) : wxTreeItemId();
    osg::ref_ptr<osg::Group> from =
        parent.IsOk() ? dynamic_cast<osg::Group*>(_sceneTree->getItemObject(parent)) : nullptr;
    if (!node.valid() || !from.valid() || !target.IsOk() || target == item)
        return false;
    const wxString what = instance ? "Did not add an instance of " + nameOf(node.get())
                                   : "Did not move " + nameOf(node.get());
    osg::ref_ptr<osg::Group> group = dynamic_cast<osg::Group*>(_sceneTree->getItemObject(target));
    if (!group.valid() || !inScene(group.get()) || !inScene(from.get()))
    {
        FileMessages::tell(this, what + ": a node goes under a group.");
        return false;
    }
    // a geode holds drawables, any other group nodes
    const bool drawable = node->asDrawable() != nullptr;
    if (drawable != (group->asGeode() != nullptr))
    {
        FileMessages::tell(this, what + (drawable ? ": a drawable goes under a geode." : ": a geode holds drawables only."));
        return false;
    }
    if (wouldLoop(node.get(), group.get()))
    {
        FileMessages::tell(this, what + ": " + nameOf(group.get()) +
                                     (group.get() == node.get() ? " is the node itself" : " lies under it") +
                                     ", so the scene would contain itself.");
        return false;
    }
    std::string problem;
    if (!_document->moveNode(node.get(), from.get(), occurrenceOf(_sceneTree, item), group.get(), instance,
                             &problem))
    {
        if (!problem.empty())
            FileMessages::tell(this, what + ": " + wxString::FromUTF8(problem.c_str()) + ".");
        return false;
    }
    SetStatusText(wxEmptyString);
    _currentObject = nullptr;
    setCurrentObject(node.get(), true);
    return true;
}

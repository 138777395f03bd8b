// Editing the scene through its tree: Remove Item takes the chosen object
// from the object the tree shows it under, and a node dragged onto a group
// moves there (with Ctrl held, it is added there once more).
#include "app/Scenewright.h"

#include "desktop/FileMessages.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Group>
#include <osg/Image>
#include <osg/StateAttribute>
#include <osg/StateSet>
#include <osg/Texture>
#include <osgField/Field.h>
#include <zel/ProducerManager.h>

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

/** The index of the `occurrence`-th reference to `node` among the group's
 *  children; the number of children when there is none. */
unsigned int childIndex(const osg::Group* group, const osg::Node* node, unsigned int occurrence)
{
    for (unsigned int i = 0; i < group->getNumChildren(); ++i)
        if (group->getChild(i) == node && occurrence-- == 0)
            return i;
    return group->getNumChildren();
}

/** Takes `object` from `owner`; false when the owner does not hold it. */
bool takeFrom(osg::Referenced* owner, osg::Referenced* object, unsigned int occurrence)
{
    osg::Group* group = dynamic_cast<osg::Group*>(owner);
    osg::Node* node = dynamic_cast<osg::Node*>(object);
    if (group && node)
    {
        unsigned int index = childIndex(group, node, occurrence);
        return index < group->getNumChildren() && group->removeChildren(index, 1);
    }
    osg::Node* holder = dynamic_cast<osg::Node*>(owner);
    osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(object);
    if (holder && stateSet)
    {
        if (holder->getStateSet() != stateSet)
            return false;
        holder->setStateSet(nullptr);
        return true;
    }
    osg::StateSet* attributes = dynamic_cast<osg::StateSet*>(owner);
    osg::StateAttribute* attribute = dynamic_cast<osg::StateAttribute*>(object);
    if (attributes && attribute)
    {
        const osg::StateSet::TextureAttributeList& units = attributes->getTextureAttributeList();
        for (unsigned int unit = 0; unit < units.size(); ++unit)
            if (attributes->getTextureAttribute(unit, attribute->getType()) == attribute)
            {
                attributes->removeTextureAttribute(unit, attribute);
                return true;
            }
        if (attributes->getAttribute(attribute->getType(), attribute->getMember()) != attribute)
            return false;
        attributes->removeAttribute(attribute);
        return true;
    }
    osg::Texture* texture = dynamic_cast<osg::Texture*>(owner);
    osg::Image* image = dynamic_cast<osg::Image*>(object);
    if (texture && image)
        for (unsigned int face = 0; face < texture->getNumImages(); ++face)
            if (texture->getImage(face) == image)
            {
                texture->setImage(face, nullptr);
                return true;
            }
    return false;
}

/** Whether `owner` is an object `object` can be taken from. */
bool canTakeFrom(osg::Referenced* owner, osg::Referenced* object)
{
    if (dynamic_cast<osg::Group*>(owner) && dynamic_cast<osg::Node*>(object))
        return true;
    if (dynamic_cast<osg::Node*>(owner) && dynamic_cast<osg::StateSet*>(object))
        return true;
    if (dynamic_cast<osg::StateSet*>(owner) && dynamic_cast<osg::StateAttribute*>(object))
        return true;
    return dynamic_cast<osg::Texture*>(owner) && dynamic_cast<osg::Image*>(object);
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
    if (!parent.IsOk() || !canTakeFrom(_sceneTree->getItemObject(parent), _currentObject.get()) ||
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
    if (!canTakeFrom(owner.get(), object.get()) || !inScene(nodeAtOrAbove(_sceneTree, parent)))
        return false;
    const unsigned int occurrence = occurrenceOf(_sceneTree, item);
    if (!recordContents("Remove Item", {owner.get()},
                        [&]() { return takeFrom(owner.get(), object.get(), occurrence); }, owner.get(),
                        object.get()))
        return false;
    _sceneTree->buildTree(_producerManager->getSceneData());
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
    const unsigned int occurrence = occurrenceOf(_sceneTree, item);
    const bool moved = recordContents(
        instance ? "Add Instance" : "Move Node", {from.get(), group.get()},
        [&]() {
            // in first, so that a refused one (a scene too deep) leaves it where it was
            const unsigned int index = childIndex(from.get(), node.get(), occurrence);
            if (!addToScene(group.get(), node.get(), what))
                return false;
            if (!instance)
                from->removeChildren(index, 1);
            return true;
        },
        node.get(), node.get());
    if (!moved)
        return false;
    SetStatusText(wxEmptyString);
    _sceneTree->buildTree(_producerManager->getSceneData());
    _currentObject = nullptr;
    setCurrentObject(node.get(), true);
    return true;
}

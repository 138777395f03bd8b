/*
 * Keeps one current object, _current, in step with the trees, the inspector, the highlight and the
 * Edit commands. A choice in a tree arrives as an event and is passed on to the inspector. A pick,
 * a move inside the inspector or a call from outside goes the other way: _current is set first,
 * then bringForward looks for the object in the trees, or clearSelection runs for null. Those
 * entries compare with _current before acting, unless forced, which stops a choice from circling
 * between the windows. updateObjectInfo and enableEditCommands read _current, so it has to be set
 * before they run.
 */
#include "app/SelectionRouting.h"

#include "app/Scenewright.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "scenetree/wxOsgTreeSearchCtrl.h"

#include <osg/Drawable>
#include <osg/Node>
#include <osg/Object>
#include <osgField/Field.h>
#include <zel/SceneEditManager.h>
#include <zel/SelectionManager.h>

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <cinttypes>

namespace {

// SetSelection also sends a page-changed event, which makes onPageChanged refill the inspector, so
// it is left out when the page is already in front.
void showPage(wxNotebook* notebook, int page)
{
    if (notebook->GetSelection() != page)
        notebook->SetSelection(static_cast<size_t>(page));
}

} // namespace

// The frame's handlers hold a plain pointer to this object and nothing here unbinds them, so it
// has to live as long as the frame can send these events. The scene and managers trees share one
// handler, which tells them apart by the event's id.
SelectionRouting::SelectionRouting(Scenewright& frame, zel::SelectionManager* selection)
    : _frame(frame), _selection(selection)
{
    _frame.Bind(wxEVT_TREE_SEL_CHANGED, &SelectionRouting::onTreeSelectionChanged, this, Scenewright::ID_SCENE_TREE);
    _frame.Bind(wxEVT_TREE_SEL_CHANGED, &SelectionRouting::onTreeSelectionChanged, this,
                Scenewright::ID_MANAGERS_TREE);
    _frame.Bind(wxEVT_TREE_SEL_CHANGED, &SelectionRouting::onFieldTreeSelectionChanged, this,
                Scenewright::ID_FIELD_TREE);
    _frame.Bind(wxEVT_TREE_ITEM_MENU, &SelectionRouting::onTreeItemMenu, this, Scenewright::ID_SCENE_TREE);
    _frame.Bind(wxEVT_TREE_ITEM_MENU, &SelectionRouting::onTreeItemMenu, this, Scenewright::ID_FIELD_TREE);
    _frame.Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &SelectionRouting::onPageChanged, this, Scenewright::ID_NOTEBOOK);
    _frame.Bind(wxEVT_PROPGRID_OBJECT_CHANGED, &SelectionRouting::onPropGridObjectChanged, this,
                Scenewright::ID_PROP_GRID);
}

// With `force` the choice runs again for an object that is already current. That matters after
// keepCurrentObject, which sets _current but leaves the windows showing something else.
void SelectionRouting::setCurrentObject(osg::Referenced* object, bool force)
{
    if (object == _current.get() && !force)
        return;
    // Set before any window is touched: if the inspector then reports the same object,
    // onPropGridObjectChanged finds it current and stops.
    _current = object;
    if (object)
        bringForward(object);
    else
        clearSelection();
}

void SelectionRouting::picked(osg::Node* node)
{
    // A repeated pick of the same node ends here, as does a miss while nothing is current, so the
    // trees and the inspector are left alone.
    if (node == _current.get())
        return;
    _current = node;
    if (node)
        bringForward(node);
    else
        clearSelection();
}

// Tries one place after another and stops at the first that accepts the object. A field goes
// straight to the field tree; anything else is sought in the scene tree, then the managers tree,
// then the scene tree again without its filter. If all of them refuse, the object stays current
// with no item chosen for it.
void SelectionRouting::bringForward(osg::Referenced* object)
{
    wxNotebook* notebook = _frame.getNotebook();
    wxOsgTreeCtrl* sceneTree = _frame.getSceneTree();
    if (dynamic_cast<osgField::Field*>(object))
    {
        // The item is chosen before its page is shown, here and below, because onPageChanged fills
        // the inspector from whatever the tree has selected at that moment.
        _frame.getFieldTree()->selectField(object);
        showPage(notebook, Scenewright::PAGE_FIELDS);
    }
    else if (sceneTree->selectObject(object))
        showPage(notebook, Scenewright::PAGE_SCENE);
    else if (_frame.getManagersTree()->selectObject(object))
        showPage(notebook, Scenewright::PAGE_MANAGERS);
    else if (!sceneTree->getFilter().empty())
    {
        // picked where the scene tree's filter hides it: the whole tree again
        _frame.getSceneSearch()->close();
        if (sceneTree->selectObject(object))
            showPage(notebook, Scenewright::PAGE_SCENE);
    }
}

// Expects _current to be null already; the callers set it before they come here.
void SelectionRouting::clearSelection()
{
    _frame.getSceneTree()->Unselect();
    // On the other pages the inspector shows an object of their own tree, whose selection is not
    // cleared here, so it is emptied only while the scene page is in front.
    if (_frame.getNotebook()->GetSelection() == Scenewright::PAGE_SCENE)
        _frame.getPropGrid()->setObject(nullptr, false, false, false);
    _selection->select(nullptr, false);
}

void SelectionRouting::onTreeSelectionChanged(wxTreeEvent& event)
{
    wxTreeItemId item = event.GetItem();
    // An event without an item leaves the current object and the inspector as they are.
    if (!item.IsOk())
        return;
    wxOsgTreeCtrl* tree = event.GetId() == Scenewright::ID_SCENE_TREE ? _frame.getSceneTree()
                                                                      : _frame.getManagersTree();
    osg::Referenced* object = tree->getItemObject(item);
    // Stored before the rest, since updateObjectInfo and enableEditCommands below work from
    // _current and not from the event.
    _current = object;

    wxOsgPropGrid* grid = _frame.getPropGrid();
    if (object)
    {
        // the rows are read from the reflection data
        _frame.finishStart();
        grid->setObject(object, false, false, true);
        // the nearest node above the item; drawables are nodes to OSG, but a
        // drawable's highlight is its geode's
        for (wxTreeItemId up = item; up.IsOk(); up = tree->GetItemParent(up))
        {
            // For a drawable below a geode, the first round meets the drawable and passes over it,
            // and the second selects the geode. An object that is no node, such as a state set, is
            // passed over in the same way. If the climb reaches the root without a match, select
            // is not called and the earlier highlight stays.
            osg::Referenced* candidate = tree->getItemObject(up);
            osg::Node* node = dynamic_cast<osg::Node*>(candidate);
            if (node && !dynamic_cast<osg::Drawable*>(candidate))
            {
                _selection->select(node, true);
                break;
            }
        }
    }
    else
    {
        grid->setObject(nullptr, false, false, false);
        _selection->select(nullptr, false);
    }
    updateObjectInfo();
    enableEditCommands();
}

// Asks SceneEditManager what may be done with the current object; pasting depends on the
// clipboard's object as well. The field commands are switched off here because they belong to the
// field tree, whose handler sets its own states. It has to run again whenever _current or the
// clipboard changes.
void SelectionRouting::enableEditCommands()
{
    zel::SceneEditManager* rules = zel::SceneEditManager::instance();
    osg::Referenced* current = _current.get();
    osg::Referenced* clipboard = _frame.getClipboardObject();
    auto set = [this](int id, bool enable, bool tool) { enableCommand(id, enable, tool); };
    set(Scenewright::ID_NEW_NODE, rules->getNewNodeState(current), true);
    set(Scenewright::ID_IMPORT_FILE, rules->getImportNodeState(current), true);
    set(Scenewright::ID_NEW_FIELD, false, false);
    set(Scenewright::ID_CONNECT_FIELD, false, false);
    // what the scene tree shows under another object can be taken from it
    set(Scenewright::ID_REMOVE_ITEM, rules->getRemoveState(current) || _frame.canRemoveChosenItem(), true);
    set(Scenewright::ID_COPY_ITEM, rules->getCopyState(current), true);
    set(Scenewright::ID_PASTE_ITEM, rules->getPasteState(clipboard, current), true);
    set(Scenewright::ID_PASTE_ITEM_AS_INSTANCE, rules->getPasteState(clipboard, current), false);
    set(Scenewright::ID_OPTIMIZE, rules->getOptimizeState(current), false);
    // The inspector may have no tool bar, hence the test.
    if (wxToolBar* gridTools = _frame.getPropGrid()->GetToolBar())
        gridTools->EnableTool(Scenewright::ID_ADD_FIELD_TOOL, false);
}

// `tool` is false for commands that are changed in the menu alone. The frame's tool bar may be
// absent, and then only the menu item changes.
void SelectionRouting::enableCommand(int id, bool enable, bool tool)
{
    _frame.getEditMenu()->Enable(id, enable);
    if (tool && _frame.GetToolBar())
        _frame.GetToolBar()->EnableTool(id, enable);
}

// The field tree's counterpart of onTreeSelectionChanged. It sets fixed command states instead of
// asking SceneEditManager: node commands off, a new field possible even with nothing chosen,
// connecting and removing only with an object.
void SelectionRouting::onFieldTreeSelectionChanged(wxTreeEvent& event)
{
    osg::Referenced* object = _frame.getFieldTree()->getItemObject(event.GetItem());
    wxOsgPropGrid* grid = _frame.getPropGrid();
    if (object)
    {
        _frame.finishStart();
        grid->setObject(object, false, false, true);
    }
    else
    {
        grid->setObject(nullptr, false, false, false);
        _selection->select(nullptr, false);
    }
    // Has to come before updateObjectInfo, which reads _current.
    _current = object;
    updateObjectInfo();

    auto set = [this](int id, bool enable, bool tool) { enableCommand(id, enable, tool); };
    set(Scenewright::ID_NEW_NODE, false, true);
    set(Scenewright::ID_IMPORT_FILE, false, true);
    set(Scenewright::ID_NEW_FIELD, true, false);
    set(Scenewright::ID_CONNECT_FIELD, object != nullptr, false);
    osgField::Field* field = dynamic_cast<osgField::Field*>(object);
    if (field && field->hasInput())
        _frame.getEditMenu()->Enable(Scenewright::ID_DISCONNECT_FIELD, true);
    set(Scenewright::ID_REMOVE_ITEM, object != nullptr, true);
    set(Scenewright::ID_COPY_ITEM, false, true);
    set(Scenewright::ID_PASTE_ITEM, false, true);
    set(Scenewright::ID_PASTE_ITEM_AS_INSTANCE, false, false);
    set(Scenewright::ID_OPTIMIZE, false, false);
}

void SelectionRouting::updateObjectInfo()
{
    osg::Referenced* object = _current.get();
    // The frame is told about null too, so this stands before the early return.
    _frame.currentObjectShown(object);
    wxTextCtrl* info = _frame.getObjectInfo();
    if (!object)
    {
        info->SetValue(wxEmptyString);
        return;
    }
    // the full width of a pointer of this build
    wxString text = wxString::Format("[0x%016" PRIXPTR "]@%i", reinterpret_cast<uintptr_t>(object),
                                     object->referenceCount() - 3);
    // Only an osg::Object can name its library and class, giving for example " osg::Group"; for
    // other referenced objects the text ends after the count.
    if (osg::Object* osgObject = dynamic_cast<osg::Object*>(object))
        text += wxString::Format(" %s::%s", osgObject->libraryName(), osgObject->className());
    info->SetValue(text);
}

// Each tree keeps its own selection, so changing the page refills the inspector from the tree now
// in front. _current is not assigned here.
void SelectionRouting::onPageChanged(wxBookCtrlEvent& event)
{
    // Indexed by page number, so the order has to match the PAGE_ constants: scene, managers,
    // fields.
    ObjectTreeCtrl* trees[] = {_frame.getSceneTree(), _frame.getManagersTree(), _frame.getFieldTree()};
    int page = event.GetSelection();
    // A notebook without a selection reports -1, which must not be used as an index.
    if (page < 0 || page > Scenewright::PAGE_FIELDS)
        return;
    ObjectTreeCtrl* tree = trees[page];
    _frame.finishStart();
    _frame.getPropGrid()->setObject(tree->getItemObject(tree->GetSelection()), false, false, true);
}

void SelectionRouting::onTreeItemMenu(wxTreeEvent& event)
{
    // over the tree that asked, in whose coordinates the position is: the
    // pages' trees do not cover the same area (the scene tree's page has
    // its search box above it)
    ObjectTreeCtrl* tree = event.GetId() == Scenewright::ID_FIELD_TREE
                               ? static_cast<ObjectTreeCtrl*>(_frame.getFieldTree())
                               : static_cast<ObjectTreeCtrl*>(_frame.getSceneTree());
    wxPoint position = event.GetPoint();
    // A menu opened from the keyboard carries no mouse position. It is then placed at the right
    // end of the selected label: a label starting at x = 20 and 100 wide has its right edge at
    // 119, so the menu opens at 118. Without a selected item that has a rectangle, it opens at the
    // tree's corner.
    if (position == wxDefaultPosition)
    {
        position = wxPoint(0, 0);
        wxTreeItemId selected = tree->GetSelection();
        wxRect label;
        if (selected.IsOk() && tree->GetBoundingRect(selected, label, true))
            position = wxPoint(label.GetRight() - 1, label.GetTop());
    }
    // the toolkit lets no window invoke a menu of the menu bar: a menu of the
    // tree's own with the same commands, enabled as the Edit menu is; its
    // commands travel up from the tree to the frame as the menu bar's do
    wxMenu menu;
    // Copies id, label, help and enabled state, so a command added to the Edit menu appears here
    // without further work.
    for (wxMenuItem* item : _frame.getEditMenu()->GetMenuItems())
    {
        if (item->IsSeparator())
        {
            menu.AppendSeparator();
            continue;
        }
        menu.Append(item->GetId(), item->GetItemLabel(), item->GetHelp());
        menu.Enable(item->GetId(), item->IsEnabled());
    }
    // PopupMenu returns only when the menu has closed, so the local menu lives long enough.
    tree->PopupMenu(&menu, position);
}

void SelectionRouting::onPropGridObjectChanged(wxCommandEvent& event)
{
    int page = _frame.getNotebook()->GetSelection();
    // On the fields page a move inside the inspector does not change the current object or the
    // trees.
    if (page != Scenewright::PAGE_SCENE && page != Scenewright::PAGE_MANAGERS)
        return;
    osg::Referenced* object = static_cast<osg::Referenced*>(event.GetClientData());
    if (object == _current.get())
        return;
    _current = object;
    if (object)
        bringForward(object);
    else
        clearSelection();
}

// The current object and how a choice travels: tree → inspector and
// highlight, pick in the view → tree, inspector navigation → tree; and the
// Edit commands that follow the choice.
#include "app/Scenewright.h"

#include "app/TreeEditCommands.h"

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

void showPage(wxNotebook* notebook, int page)
{
    if (notebook->GetSelection() != page)
        notebook->SetSelection(static_cast<size_t>(page));
}

} // namespace

void Scenewright::keepCurrentObject(osg::Referenced* object)
{
    _currentObject = object;
}

void Scenewright::setCurrentObject(osg::Referenced* object, bool force)
{
    if (object == _currentObject.get() && !force)
        return;
    _currentObject = object;
    if (object)
        bringForward(object);
    else
        clearSelection();
}

void Scenewright::onSelectionPicked(void* userData, osg::Node* node)
{
    Scenewright* frame = static_cast<Scenewright*>(userData);
    if (!frame || node == frame->_currentObject.get())
        return;
    frame->_currentObject = node;
    if (node)
        frame->bringForward(node);
    else
        frame->clearSelection();
}

void Scenewright::bringForward(osg::Referenced* object)
{
    if (dynamic_cast<osgField::Field*>(object))
    {
        _fieldTree->selectField(object);
        showPage(_notebook, PAGE_FIELDS);
    }
    else if (_sceneTree->selectObject(object))
        showPage(_notebook, PAGE_SCENE);
    else if (_managersTree->selectObject(object))
        showPage(_notebook, PAGE_MANAGERS);
    else if (!_sceneTree->getFilter().empty())
    {
        // picked where the scene tree's filter hides it: the whole tree again
        _sceneSearch->clear();
        if (_sceneTree->selectObject(object))
            showPage(_notebook, PAGE_SCENE);
    }
}

void Scenewright::clearSelection()
{
    _sceneTree->Unselect();
    if (_notebook->GetSelection() == PAGE_SCENE)
        _propGrid->setObject(nullptr, false, false, false);
    _selectionManager->select(nullptr, false);
}

void Scenewright::onTreeSelectionChanged(wxTreeEvent& event)
{
    wxTreeItemId item = event.GetItem();
    if (!item.IsOk())
        return;
    wxOsgTreeCtrl* tree = event.GetId() == ID_SCENE_TREE ? _sceneTree : _managersTree;
    osg::Referenced* object = tree->getItemObject(item);
    _currentObject = object;

    if (object)
    {
        _propGrid->setObject(object, false, false, true);
        // the nearest node above the item; drawables are nodes to OSG, but a
        // drawable's highlight is its geode's
        for (wxTreeItemId up = item; up.IsOk(); up = tree->GetItemParent(up))
        {
            osg::Referenced* candidate = tree->getItemObject(up);
            osg::Node* node = dynamic_cast<osg::Node*>(candidate);
            if (node && !dynamic_cast<osg::Drawable*>(candidate))
            {
                _selectionManager->select(node, true);
                break;
            }
        }
    }
    else
    {
        _propGrid->setObject(nullptr, false, false, false);
        _selectionManager->select(nullptr, false);
    }
    updateObjectInfo();
    enableEditCommands();
}

void Scenewright::enableEditCommands()
{
    zel::SceneEditManager* rules = zel::SceneEditManager::instance();
    osg::Referenced* current = _currentObject.get();
    osg::Referenced* clipboard = getClipboardObject();
    auto set = [this](int id, bool enable, bool tool) { enableCommand(id, enable, tool); };
    set(ID_NEW_NODE, rules->getNewNodeState(current), true);
    set(ID_IMPORT_FILE, rules->getImportNodeState(current), true);
    set(ID_NEW_FIELD, false, false);
    set(ID_CONNECT_FIELD, false, false);
    // what the scene tree shows under another object can be taken from it
    set(ID_REMOVE_ITEM, rules->getRemoveState(current) || (_treeEditCommands && _treeEditCommands->removableItem().IsOk()),
        true);
    set(ID_COPY_ITEM, rules->getCopyState(current), true);
    set(ID_PASTE_ITEM, rules->getPasteState(clipboard, current), true);
    set(ID_PASTE_ITEM_AS_INSTANCE, rules->getPasteState(clipboard, current), false);
    set(ID_OPTIMIZE, rules->getOptimizeState(current), false);
    if (wxToolBar* gridTools = _propGrid->GetToolBar())
        gridTools->EnableTool(ID_ADD_FIELD_TOOL, false);
}

void Scenewright::enableCommand(int id, bool enable, bool tool)
{
    _editMenu->Enable(id, enable);
    if (tool && GetToolBar())
        GetToolBar()->EnableTool(id, enable);
}

void Scenewright::onFieldTreeSelectionChanged(wxTreeEvent& event)
{
    osg::Referenced* object = _fieldTree->getItemObject(event.GetItem());
    if (object)
        _propGrid->setObject(object, false, false, true);
    else
    {
        _propGrid->setObject(nullptr, false, false, false);
        _selectionManager->select(nullptr, false);
    }
    _currentObject = object;
    updateObjectInfo();

    auto set = [this](int id, bool enable, bool tool) { enableCommand(id, enable, tool); };
    set(ID_NEW_NODE, false, true);
    set(ID_IMPORT_FILE, false, true);
    set(ID_NEW_FIELD, true, false);
    set(ID_CONNECT_FIELD, object != nullptr, false);
    osgField::Field* field = dynamic_cast<osgField::Field*>(object);
    if (field && field->hasInput())
        _editMenu->Enable(ID_DISCONNECT_FIELD, true);
    set(ID_REMOVE_ITEM, object != nullptr, true);
    set(ID_COPY_ITEM, false, true);
    set(ID_PASTE_ITEM, false, true);
    set(ID_PASTE_ITEM_AS_INSTANCE, false, false);
    set(ID_OPTIMIZE, false, false);
}

void Scenewright::updateObjectInfo()
{
    osg::Referenced* object = _currentObject.get();
    if (!object)
    {
        _objectInfo->SetValue(wxEmptyString);
        return;
    }
    // the full width of a pointer of this build
    wxString info = wxString::Format("[0x%016" PRIXPTR "]@%i", reinterpret_cast<uintptr_t>(object),
                                     object->referenceCount() - 3);
    if (osg::Object* osgObject = dynamic_cast<osg::Object*>(object))
        info += wxString::Format(" %s::%s", osgObject->libraryName(), osgObject->className());
    _objectInfo->SetValue(info);
}

void Scenewright::onPageChanged(wxBookCtrlEvent& event)
{
    if (!_propGrid)
        return;
    ObjectTreeCtrl* trees[] = {_sceneTree, _managersTree, _fieldTree};
    int page = event.GetSelection();
    if (page < 0 || page > PAGE_FIELDS)
        return;
    ObjectTreeCtrl* tree = trees[page];
    _propGrid->setObject(tree->getItemObject(tree->GetSelection()), false, false, true);
}

void Scenewright::onTreeItemMenu(wxTreeEvent& event)
{
    // over the tree that asked, in whose coordinates the position is: the
    // pages' trees do not cover the same area (the scene tree's page has
    // its search box above it)
    ObjectTreeCtrl* tree = event.GetId() == ID_FIELD_TREE ? static_cast<ObjectTreeCtrl*>(_fieldTree)
                                                          : static_cast<ObjectTreeCtrl*>(_sceneTree);
    wxPoint position = event.GetPoint();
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
    for (wxMenuItem* item : _editMenu->GetMenuItems())
    {
        if (item->IsSeparator())
        {
            menu.AppendSeparator();
            continue;
        }
        menu.Append(item->GetId(), item->GetItemLabel(), item->GetHelp());
        menu.Enable(item->GetId(), item->IsEnabled());
    }
    tree->PopupMenu(&menu, position);
}

void Scenewright::onPropGridObjectChanged(wxCommandEvent& event)
{
    int page = _notebook->GetSelection();
    if (page != PAGE_SCENE && page != PAGE_MANAGERS)
        return;
    osg::Referenced* object = static_cast<osg::Referenced*>(event.GetClientData());
    if (object == _currentObject.get())
        return;
    _currentObject = object;
    if (object)
        bringForward(object);
    else
        clearSelection();
}

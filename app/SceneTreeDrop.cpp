/*
 * Resolves a point over the scene tree to the group whose item lies there; the drag feedback and
 * the drop itself both ask groupAt for it.
 */
#include "app/SceneTreeDrop.h"

#include "app/Scenewright.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Group>

SceneTreeDrop::SceneTreeDrop(Scenewright& frame, wxOsgTreeCtrl& tree) : _frame(frame), _tree(tree)
{
}

osg::Group* SceneTreeDrop::groupAt(wxCoord x, wxCoord y) const
{
    int flags = 0;
    const wxTreeItemId item = _tree.HitTest(wxPoint(x, y), flags);
    if (!item.IsOk() || !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)))
        return nullptr;
    return dynamic_cast<osg::Group*>(_tree.getItemObject(item));
}

wxDragResult SceneTreeDrop::OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult)
{
    return groupAt(x, y) ? wxDragCopy : (defaultResult == wxDragError ? wxDragError : wxDragNone);
}

bool SceneTreeDrop::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files)
{
    osg::ref_ptr<osg::Group> group = groupAt(x, y);
    if (!group.valid() || files.empty())
        return false;
    Scenewright* frame = &_frame;
    // The lambda's ref_ptr keeps the group alive until the import runs, even if the scene lets go
    // of it in the meantime.
    _frame.CallAfter([frame, group, files]() { frame->importScenes(group.get(), files); });
    return true;
}

/*
 * Listens to the document and passes structure changes to update and value changes to
 * refreshLabels, one object at a time; update falls back to refresh when the tree cannot be
 * patched.
 */
#include "app/SceneTreeView.h"

#include "document/SceneChange.h"
#include "document/SceneDocument.h"
#include "scenetree/wxOsgTreeCtrl.h"

SceneTreeView::SceneTreeView(SceneDocument& document, wxOsgTreeCtrl* tree)
    : _document(document), _tree(tree)
{
    refresh();
    _document.addListener(this);
}

SceneTreeView::~SceneTreeView()
{
    _document.removeListener(this);
}

void SceneTreeView::sceneChanged(const SceneChange& change)
{
    if (change.kind == SceneChange::STRUCTURE)
        update(change);
    else if (change.kind == SceneChange::PROPERTY)
        for (const osg::ref_ptr<osg::Referenced>& object : change.objects)
            _tree->refreshLabels(object.get());
}

void SceneTreeView::update(const SceneChange& change)
{
    // a scene of its own, or another root: built afresh
    const wxTreeItemId top = _tree->GetRootItem();
    // A change that names no objects cannot be patched either, since nothing says which items are
    // stale. The root item is tested before its object is asked for.
    if (change.origin == SceneChange::REPLACED || change.objects.empty() || !top.IsOk() ||
        _tree->getItemObject(top) != _document.getRoot())
    {
        refresh();
        return;
    }
    std::vector<osg::Referenced*> owners;
    for (const osg::ref_ptr<osg::Referenced>& object : change.objects)
        owners.push_back(object.get());
    if (!_tree->updateContents(owners))
        refresh();
}

void SceneTreeView::refresh()
{
    _tree->buildTree(_document.getRoot());
}

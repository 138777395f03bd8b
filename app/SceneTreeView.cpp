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
        refresh();
    else if (change.kind == SceneChange::PROPERTY)
        for (const osg::ref_ptr<osg::Referenced>& object : change.objects)
            _tree->refreshLabels(object.get());
}

void SceneTreeView::refresh()
{
    _tree->buildTree(_document.getRoot());
}

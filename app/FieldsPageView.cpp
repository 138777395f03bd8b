/*
 * Listens to the document for as long as it lives and rebuilds the field tree when a change is of
 * the kind FIELDS, ignoring other kinds.
 */
#include "app/FieldsPageView.h"

#include "document/SceneChange.h"
#include "document/SceneDocument.h"
#include "fields/wxZelFieldTreeCtrl.h"

FieldsPageView::FieldsPageView(SceneDocument& document, wxZelFieldTreeCtrl* tree)
    : _document(document), _tree(tree)
{
    _document.addListener(this);
}

FieldsPageView::~FieldsPageView()
{
    _document.removeListener(this);
}

void FieldsPageView::sceneChanged(const SceneChange& change)
{
    if (change.kind == SceneChange::FIELDS)
        _tree->rebuild();
}

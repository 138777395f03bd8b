/*
 * Hands the document's root to the producer manager at construction and again after structure
 * changes, listening to the document for as long as it lives.
 */
#include "app/ViewerSceneView.h"

#include "document/SceneChange.h"
#include "document/SceneDocument.h"

#include <zel/ProducerManager.h>

ViewerSceneView::ViewerSceneView(SceneDocument& document, zel::ProducerManager* producer)
    : _document(document), _producer(producer)
{
    show();
    _document.addListener(this);
}

ViewerSceneView::~ViewerSceneView()
{
    _document.removeListener(this);
}

void ViewerSceneView::sceneChanged(const SceneChange& change)
{
    if (change.kind == SceneChange::STRUCTURE)
        show();
}

void ViewerSceneView::show()
{
    // Setting the same root again is skipped, as most structure edits leave it unchanged.
    if (_producer->getSceneData() != _document.getRoot())
        _producer->setSceneData(_document.getRoot());
}

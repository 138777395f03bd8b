#pragma once

#include "document/SceneListener.h"

#include <osg/ref_ptr>

class SceneDocument;

namespace zel {
class ProducerManager;
}

/** The viewer following the document: the producer manager shows the
 *  document's root, whichever node that is after a change. */
class ViewerSceneView : public SceneListener
{
public:
    ViewerSceneView(SceneDocument& document, zel::ProducerManager* producer);
    ~ViewerSceneView() override;

    void sceneChanged(const SceneChange& change) override;

private:
    void show();

    SceneDocument& _document;
    osg::ref_ptr<zel::ProducerManager> _producer;
};

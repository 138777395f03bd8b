/*
 * Wraps an osgViewer renderer so that prepare() makes it compile GL objects on its next draw; the
 * renderer may be gone by then, and nothing happens.
 */
#include <osgProducer/OsgSceneHandler.h>

namespace osgProducer {

SceneView::SceneView(osgViewer::Renderer* renderer) : _renderer(renderer) {}
SceneView::~SceneView() = default;

void SceneView::prepare()
{
    osg::ref_ptr<osgViewer::Renderer> renderer;
    if (_renderer.lock(renderer))
        renderer->setCompileOnNextDraw(true);
}

OsgSceneHandler::OsgSceneHandler(osgViewer::Renderer* renderer)
    : _sceneView(new SceneView(renderer))
{
}

OsgSceneHandler::~OsgSceneHandler() = default;

} // namespace osgProducer

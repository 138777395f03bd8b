#pragma once

#include <osg/Referenced>
#include <osg/observer_ptr>
#include <osgViewer/Renderer>

namespace osgProducer {

/** The renderer of one camera, seen as the scene view it draws with. */
class SceneView : public osg::Referenced
{
public:
    explicit SceneView(osgViewer::Renderer* renderer);

    /** Prepare the scene for drawing: every GL object of the scene (display
     *  lists, textures, programs) is compiled on the next draw instead of on
     *  first sight, so the first frames do not stutter. */
    void prepare();

    osgViewer::Renderer* getRenderer() const { return _renderer.get(); }

protected:
    ~SceneView() override;

private:
    osg::observer_ptr<osgViewer::Renderer> _renderer;
};

/** One scene handler per camera, holding that camera's scene view. */
class OsgSceneHandler : public osg::Referenced
{
public:
    explicit OsgSceneHandler(osgViewer::Renderer* renderer);

    SceneView* getSceneView() const { return _sceneView.get(); }

protected:
    ~OsgSceneHandler() override;

private:
    osg::ref_ptr<SceneView> _sceneView;
};

} // namespace osgProducer

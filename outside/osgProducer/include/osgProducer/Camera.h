#pragma once

#include <osgProducer/RenderSurface.h>
#include <osg/Camera>

namespace osgProducer {

/** One camera of a camera group: the osg::Camera that renders and the surface
 *  it renders into. */
class Camera : public osg::Referenced
{
public:
    Camera(osg::Camera* camera, RenderSurface* surface);

    osg::Camera* getOsgCamera() const { return _camera.get(); }
    RenderSurface* getRenderSurface() const { return _surface.get(); }

protected:
    ~Camera() override;

private:
    osg::ref_ptr<osg::Camera> _camera;
    osg::ref_ptr<RenderSurface> _surface;
};

} // namespace osgProducer

/*
 * Builds a camera wrapper from the camera and surface given it.
 */
#include <osgProducer/Camera.h>

namespace osgProducer {

Camera::Camera(osg::Camera* camera, RenderSurface* surface)
    : _camera(camera), _surface(surface)
{
}

Camera::~Camera() = default;

} // namespace osgProducer

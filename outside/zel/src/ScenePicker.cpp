/*
 * Turns a pointer event into the nearest scene node under it. The steps build on each other:
 * cameraForContext finds the camera, eventPixel maps the event into its viewport, and pick sends a
 * line through that pixel and fills a Hit. The path in the Hit is what parentToWorld takes to
 * place something at the node. eventPixel and pick return false when the camera or its viewport is
 * missing.
 */
#include "ScenePicker.h"

#include <osg/Drawable>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

namespace zel {
namespace picking {

osg::Camera* cameraForContext(osgProducer::Viewer* viewer, const osg::GraphicsContext* context)
{
    if (!viewer || viewer->getNumberOfCameras() == 0)
        return nullptr;
    for (unsigned int i = 0; i < viewer->getNumberOfCameras(); ++i)
        if (context && viewer->getCamera(i)->getOsgCamera()->getGraphicsContext() == context)
            return viewer->getCamera(i)->getOsgCamera();
    return viewer->getCamera(0)->getOsgCamera();
}

bool eventPixel(const osgGA::GUIEventAdapter& event, const osg::Camera* camera, double& x, double& y)
{
    if (!camera || !camera->getViewport())
        return false;
    const osg::Viewport* viewport = camera->getViewport();
    // Normalized coordinates run from -1 to 1 and are first brought to 0 to 1. With a viewport at
    // x 100 and 800 wide, 0.5 gives 100 + 1.5 * 0.5 * 800 = 700.
    x = viewport->x() + (event.getXnormalized() + 1.0) * 0.5 * viewport->width();
    y = viewport->y() + (event.getYnormalized() + 1.0) * 0.5 * viewport->height();
    return true;
}

bool pick(const osg::Camera* camera, osg::Node* scene, double x, double y, Hit& hit)
{
    if (!camera || !scene || !camera->getViewport())
        return false;
    osg::Matrixd toWindow = camera->getViewMatrix() * camera->getProjectionMatrix() *
                            camera->getViewport()->computeWindowMatrix();
    osg::Matrixd fromWindow;
    if (!fromWindow.invert(toWindow))
        return false;
    // Window depth 0 is the near plane and 1 the far plane, so the segment covers just what the
    // camera can show at this pixel, in world coordinates.
    osg::Vec3d start = osg::Vec3d(x, y, 0.0) * fromWindow;
    osg::Vec3d end = osg::Vec3d(x, y, 1.0) * fromWindow;

    osg::ref_ptr<osgUtil::LineSegmentIntersector> intersector = new osgUtil::LineSegmentIntersector(start, end);
    osgUtil::IntersectionVisitor visitor(intersector.get());
    scene->accept(visitor);
    if (!intersector->containsIntersections())
        return false;

    const osgUtil::LineSegmentIntersector::Intersection& nearest = intersector->getFirstIntersection();
    osg::NodePath path = nearest.nodePath;
    // The path may end in the drawable that was hit; dropping it leaves the node that holds it at
    // the end.
    while (!path.empty() && path.back()->asDrawable())
        path.pop_back();
    if (path.empty())
        return false;
    hit.node = path.back();
    hit.path = path;
    hit.point = nearest.getWorldIntersectPoint();
    return true;
}

osg::Matrixd parentToWorld(const osg::NodePath& path)
{
    // With no node above the last one there is no transform to gather.
    if (path.size() < 2)
        return osg::Matrixd::identity();
    osg::NodePath parents(path.begin(), path.end() - 1);
    return osg::computeLocalToWorld(parents);
}

} // namespace picking
} // namespace zel

#pragma once

// Finding what lies under a pixel of the view: shared by picking (a click
// selects) and seeking (a double click flies there).

#include <osg/Camera>
#include <osg/Node>
#include <osgGA/GUIEventAdapter>
#include <osgProducer/Viewer.h>

namespace zel {
namespace picking {

struct Hit
{
    /** The geode (leaf node) of the nearest hit, never a drawable. */
    osg::ref_ptr<osg::Node> node;
    /** From the scene root down to `node`. */
    osg::NodePath path;
    /** The hit point in world coordinates. */
    osg::Vec3d point;
};

/** The camera whose window is `context` (camera 0 when none is). */
osg::Camera* cameraForContext(osgProducer::Viewer* viewer, const osg::GraphicsContext* context);

/** The event's pointer as window pixels of the camera (origin bottom left). */
bool eventPixel(const osgGA::GUIEventAdapter& event, const osg::Camera* camera, double& x, double& y);

/** The nearest part of `scene` under pixel (x, y) of `camera`. */
bool pick(const osg::Camera* camera, osg::Node* scene, double x, double y, Hit& hit);

/** The transform from `path`'s root to the node at its end, that node's own
 *  transform excluded (where a copy of the node must be placed). */
osg::Matrixd parentToWorld(const osg::NodePath& path);

} // namespace picking
} // namespace zel

#pragma once

// The post-render camera and full-window quad every post effect draws with.

#include <osg/Array>
#include <osg/Camera>
#include <osg/Geometry>

namespace zel {
namespace fullscreen {

/** ON, overriding the scene's state and protected from the camera-level
 *  settings (a wireframe or unlit view must not change the effects). */
osg::StateAttribute::GLModeValue forcedOn();
osg::StateAttribute::GLModeValue forcedOff();

/** A post-render camera over the window (0..1 in both directions) that
 *  clears nothing, with lighting, depth, culling, fog and texturing off. */
osg::ref_ptr<osg::Camera> createCamera();

/** The quad covering 0..1, coloured by `colors` (one colour, overall), with
 *  texture coordinates 0..1 on unit 0. */
osg::ref_ptr<osg::Geometry> createQuad(osg::Vec4Array* colors);

} // namespace fullscreen
} // namespace zel

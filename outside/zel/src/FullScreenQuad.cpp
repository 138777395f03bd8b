/*
 * Builds the shared parts of the post effects: a camera that draws over the finished picture in
 * 0..1 coordinates, and a quad that fills it. The camera switches off the scene state that could
 * alter an effect, and each effect turns back on what it needs in the quad's own state set.
 */
#include "FullScreenQuad.h"

#include <osg/Depth>
#include <osg/PolygonMode>
#include <osg/ShadeModel>

namespace zel {
namespace fullscreen {

namespace {

const GLenum TextureTargets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_RECTANGLE,
                                 GL_TEXTURE_CUBE_MAP};
const unsigned int TextureUnits = 8;

/** Post effects add nothing to the scene's bound (no home position, no
 *  near/far plane is moved by them). */
class NoBound : public osg::Node::ComputeBoundingSphereCallback
{
public:
    // A default sphere is invalid, with a negative radius, and so does not enlarge the bound of a
    // parent.
    osg::BoundingSphere computeBound(const osg::Node&) const override { return osg::BoundingSphere(); }
};

} // namespace

osg::StateAttribute::GLModeValue forcedOn()
{
    // PROTECTED also lets a child's setting win over an OVERRIDE above it. That is how a quad can
    // force a texture on although the camera forces texturing off.
    return osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE | osg::StateAttribute::PROTECTED;
}

osg::StateAttribute::GLModeValue forcedOff()
{
    return osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE | osg::StateAttribute::PROTECTED;
}

osg::ref_ptr<osg::Camera> createCamera()
{
    osg::ref_ptr<osg::Camera> camera = new osg::Camera;
    // Ignores the matrices of whatever the camera hangs under, so the quad does not move with the
    // view.
    camera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
    camera->setProjectionMatrix(osg::Matrixd::ortho2D(0.0, 1.0, 0.0, 1.0));
    camera->setViewMatrix(osg::Matrixd::identity());
    // Clearing would wipe the scene that the effect is to be blended over.
    camera->setClearMask(0);
    camera->setRenderOrder(osg::Camera::POST_RENDER);
    camera->setAllowEventFocus(false);
    camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    camera->setCullingActive(false);
    camera->setComputeBoundingSphereCallback(new NoBound);

    osg::StateSet* state = camera->getOrCreateStateSet();
    state->setDataVariance(osg::Object::DYNAMIC);
    state->setMode(GL_LIGHTING, forcedOff());
    state->setMode(GL_DEPTH_TEST, forcedOff());
    state->setMode(GL_CULL_FACE, forcedOff());
    state->setMode(GL_FOG, forcedOff());
    // The last argument turns depth writes off, so the scene's depth values outlast the effect.
    state->setAttribute(new osg::Depth(osg::Depth::ALWAYS, 0.0, 1.0, false), forcedOn());
    state->setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::FILL), forcedOn());
    state->setAttribute(new osg::ShadeModel(osg::ShadeModel::SMOOTH), forcedOn());
    for (unsigned int unit = 0; unit < TextureUnits; ++unit)
        for (GLenum target : TextureTargets)
            state->setTextureMode(unit, target, forcedOff());
    state->setRenderBinDetails(0, "RenderBin");
    return camera;
}

osg::ref_ptr<osg::Geometry> createQuad(osg::Vec4Array* colors)
{
    // The arguments are a corner and the width and height edges, matching the camera's 0..1
    // projection.
    osg::ref_ptr<osg::Geometry> quad = osg::createTexturedQuadGeometry(
        osg::Vec3(0.0f, 0.0f, 0.0f), osg::Vec3(1.0f, 0.0f, 0.0f), osg::Vec3(0.0f, 1.0f, 0.0f));
    quad->setColorArray(colors, osg::Array::BIND_OVERALL);
    // A display list would keep the old colour; with a buffer object, dirty() on the colour array
    // is enough to show a new one.
    quad->setUseDisplayList(false);
    quad->setUseVertexBufferObjects(true);
    quad->setDataVariance(osg::Object::DYNAMIC);
    quad->setCullingActive(false);
    return quad;
}

} // namespace fullscreen
} // namespace zel

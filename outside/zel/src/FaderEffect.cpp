/*
 * Lays one blended colour over the finished picture by drawing a full-window quad from a
 * post-render camera. The setters and read() change plain fields, and update() carries these over
 * to the quad's colour, the camera's order and its node mask. apply() hands the camera to a
 * viewer, and the destructor detaches it again.
 */
#include <zel/FaderEffect.h>

#include "FullScreenQuad.h"
#include "SettingsIO.h"

#include <osg/BlendFunc>

namespace zel {

FaderEffect::FaderEffect() : _colors(new osg::Vec4Array(1))
{
    // The colour changes while the viewer runs; DYNAMIC keeps OSG from starting the next update
    // while a draw still uses the array.
    _colors->setDataVariance(osg::Object::DYNAMIC);
    _camera = fullscreen::createCamera();
    osg::ref_ptr<osg::Geometry> quad = fullscreen::createQuad(_colors.get());
    osg::StateSet* state = quad->getOrCreateStateSet();
    state->setAttributeAndModes(new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA),
                                fullscreen::forcedOn());
    _camera->addChild(quad.get());
    update();
}

FaderEffect::~FaderEffect()
{
    attachCamera(_camera.get(), nullptr);
}

void FaderEffect::setEnable(bool flag)
{
    _enable = flag;
    update();
}

void FaderEffect::setColor(const osg::Vec4& colour)
{
    _color = colour;
    update();
}

void FaderEffect::update()
{
    (*_colors)[0] = _color;
    // The quad draws from a buffer object, so without this the new colour would not be uploaded.
    _colors->dirty();
    _camera->setRenderOrder(osg::Camera::POST_RENDER, _renderOrderNum);
    // an invisible fader costs nothing
    _camera->setNodeMask(_enable && _color.a() > 0.0f ? ~0u : 0u);
}

void FaderEffect::apply(osgProducer::Viewer* viewer)
{
    _viewer = viewer;
    update();
    attachCamera(_camera.get(), viewer);
}

bool FaderEffect::write(osgDB::Output& output) const
{
    settings::beginBlock(output, "FaderEffect");
    settings::writeBool(output, "Enable", _enable);
    settings::writeVec4(output, "Color", _color);
    settings::endBlock(output);
    return true;
}

bool FaderEffect::read(osgDB::Input& input)
{
    int entry = 0;
    if (!settings::enterBlock(input, "FaderEffect", entry))
        return false;
    while (settings::inBlock(input, entry))
    {
        // The locals only receive parsed values; the setters then apply them, so the camera
        // follows each entry at once and entries not in the block keep their current values.
        bool flag = false;
        osg::Vec4 colour;
        if (settings::readBool(input, "Enable", flag))
            setEnable(flag);
        else if (settings::readVec4(input, "Color", colour))
            setColor(colour);
        else
            settings::skipEntry(input);
    }
    settings::leaveBlock(input, entry);
    return true;
}

} // namespace zel

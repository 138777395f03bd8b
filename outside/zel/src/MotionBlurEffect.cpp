/*
 * Blurs motion by blending the previous finished picture over the new one. In each frame the quad
 * is drawn with the last copy, then the camera's post-draw callback copies the result, blend
 * included, for the next frame. Older pictures therefore fade step by step instead of vanishing
 * after one frame. CopyCallback is shared by both callbacks and records for each graphics context
 * whether a copy exists and its size; reset() forgets these records, so blending pauses until a
 * new copy is made.
 */
#include <zel/MotionBlurEffect.h>

#include "FullScreenQuad.h"
#include "SettingsIO.h"

#include <OpenThreads/Mutex>
#include <OpenThreads/ScopedLock>
#include <osg/BlendFunc>
#include <osg/Texture2D>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zel {

/** After the effect's quad is drawn, copies the finished picture into the
 *  texture the next frame blends over its own. */
class MotionBlurEffect::CopyCallback : public osg::Camera::DrawCallback
{
public:
    CopyCallback() : _texture(new osg::Texture2D)
    {
        _texture->setInternalFormat(GL_RGB); // the blend weight is the quad's alpha alone
        _texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
        _texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
        _texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
        _texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
        // The copy has the window's size, which is seldom a power of two; resizing it would blur
        // the picture a little more with each pass.
        _texture->setResizeNonPowerOfTwoHint(false);
        _texture->setUseHardwareMipMapGeneration(false);
    }

    void operator()(osg::RenderInfo& renderInfo) const override
    {
        osg::State& state = *renderInfo.getState();
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (viewport[2] <= 0 || viewport[3] <= 0)
            return;
        state.setActiveTextureUnit(0);
        _texture->copyTexImage2D(state, viewport[0], viewport[1], viewport[2], viewport[3]);
        // The copy bound the texture behind the state tracker's back; this records the binding so
        // that later state changes start from what is really bound.
        state.haveAppliedTextureAttribute(0, _texture.get());

        // Viewers may draw several contexts from different threads, while reset() can come from
        // the application's thread.
        OpenThreads::ScopedLock<OpenThreads::Mutex> lock(_mutex);
        unsigned int id = state.getContextID();
        // Context ids index the vector, so a first draw in context 2 also creates entries 0 and 1,
        // which stay invalid until those contexts copy.
        if (_copies.size() <= id)
            _copies.resize(id + 1);
        _copies[id] = Copy{true, viewport[2], viewport[3]};
    }

    /** True when the context holds a copy of a picture of this size. */
    bool ready(unsigned int id, int width, int height) const
    {
        OpenThreads::ScopedLock<OpenThreads::Mutex> lock(_mutex);
        // After a resize the sizes differ, so the old picture is left out for one frame rather
        // than stretched over the window.
        return id < _copies.size() && _copies[id].valid && _copies[id].width == width &&
               _copies[id].height == height;
    }

    void reset()
    {
        OpenThreads::ScopedLock<OpenThreads::Mutex> lock(_mutex);
        // The texture itself stays; without a record ready() is false, so its old content is not
        // drawn.
        _copies.clear();
    }

    osg::Texture2D* getTexture() const { return _texture.get(); }

private:
    struct Copy
    {
        bool valid = false;
        int width = 0, height = 0;
    };

    osg::ref_ptr<osg::Texture2D> _texture;
    mutable OpenThreads::Mutex _mutex;
    // Mutable because OSG calls the draw callback as const, yet each copy must be recorded.
    mutable std::vector<Copy> _copies;
};

/** Draws the previous picture only when there is one of the window's size. */
class MotionBlurEffect::QuadDrawCallback : public osg::Drawable::DrawCallback
{
public:
    explicit QuadDrawCallback(CopyCallback* copy) : _copy(copy) {}

    void drawImplementation(osg::RenderInfo& renderInfo, const osg::Drawable* drawable) const override
    {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Skipping the quad leaves the new frame as it is; the copy is still taken afterwards, so
        // blending can start with the next frame.
        if (_copy->ready(renderInfo.getContextID(), viewport[2], viewport[3]))
            drawable->drawImplementation(renderInfo);
    }

private:
    osg::ref_ptr<CopyCallback> _copy;
};

MotionBlurEffect::MotionBlurEffect() : _colors(new osg::Vec4Array(1)), _copy(new CopyCallback)
{
    _colors->setDataVariance(osg::Object::DYNAMIC);
    _camera = fullscreen::createCamera();
    // Runs after the quad is drawn, so the copy holds the blended picture and not the bare scene.
    _camera->setPostDrawCallback(_copy.get());

    osg::ref_ptr<osg::Geometry> quad = fullscreen::createQuad(_colors.get());
    quad->setDrawCallback(new QuadDrawCallback(_copy.get()));
    osg::StateSet* state = quad->getOrCreateStateSet();
    // The quad's own state is protected, so it wins over the camera, which forces texturing off on
    // this unit.
    state->setTextureAttribute(0, _copy->getTexture(), fullscreen::forcedOn());
    state->setTextureMode(0, GL_TEXTURE_2D, fullscreen::forcedOn());
    state->setAttributeAndModes(new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA),
                                fullscreen::forcedOn());
    _camera->addChild(quad.get());
    update();
}

MotionBlurEffect::~MotionBlurEffect()
{
    attachCamera(_camera.get(), nullptr);
}

void MotionBlurEffect::setEnable(bool flag)
{
    // Only a change from off to on clears the copies; setting the flag again while on does not
    // interrupt the blur.
    if (flag && !_enable)
        _copy->reset(); // what was copied before is stale
    _enable = flag;
    update();
}

void MotionBlurEffect::setPersistence(double persistence)
{
    if (!std::isfinite(persistence))
        return;
    // The value is the old picture's weight. At 0.75 a new frame counts for 0.25, and a picture's
    // share falls to 0.75 of itself with each further frame, about 0.42 of it after three. At 0
    // there is no blur, and at 1 the old picture hides the new one.
    _persistence = std::max(0.0, std::min(persistence, 1.0));
    update();
}

// White leaves the copied colours unchanged, as the texture is multiplied by the quad's colour;
// only alpha carries the persistence.
void MotionBlurEffect::update()
{
    (*_colors)[0].set(1.0f, 1.0f, 1.0f, static_cast<float>(_persistence));
    _colors->dirty();
    _camera->setRenderOrder(osg::Camera::POST_RENDER, _renderOrderNum);
    _camera->setNodeMask(_enable ? ~0u : 0u);
}

void MotionBlurEffect::apply(osgProducer::Viewer* viewer)
{
    _viewer = viewer;
    // The records are kept by context id, and a new viewer's context may have an id used before,
    // whose copy is not its own.
    _copy->reset();
    update();
    attachCamera(_camera.get(), viewer);
}

void MotionBlurEffect::reset()
{
    _copy->reset();
}

bool MotionBlurEffect::write(osgDB::Output& output) const
{
    settings::beginBlock(output, "MotionBlurEffect");
    settings::writeBool(output, "Enable", _enable);
    settings::writeDouble(output, "Persistence", _persistence);
    settings::endBlock(output);
    return true;
}

bool MotionBlurEffect::read(osgDB::Input& input)
{
    int entry = 0;
    if (!settings::enterBlock(input, "MotionBlurEffect", entry))
        return false;
    while (settings::inBlock(input, entry))
    {
        bool flag = false;
        double value = 0.0;
        // Values go through the setters, so a persistence outside 0..1 in a file is clamped, and
        // enabling the effect drops old copies.
        if (settings::readBool(input, "Enable", flag))
            setEnable(flag);
        else if (settings::readDouble(input, "Persistence", value))
            setPersistence(value);
        else
            settings::skipEntry(input);
    }
    settings::leaveBlock(input, entry);
    return true;
}

} // namespace zel

#pragma once

#include <zel/PostEffect.h>

#include <osg/Array>
#include <osg/Camera>

namespace zel {

/** Leaves a fading trail of earlier frames: each frame the previous picture is
 *  blended over the new one by the persistence (0 no trail, near 1 long), so a
 *  frame n frames old still shows with the weight persistence^n. Works with a
 *  copy of the colour buffer in a texture; no accumulation buffer. The first
 *  frame after enabling, a reset or a resize shows no trail. */
class MotionBlurEffect : public PostEffect
{
public:
    MotionBlurEffect();

    const char* getEffectName() const override { return "Motion Blur"; }

    void setEnable(bool flag) override;
    void setPersistence(double persistence);
    double getPersistence() const { return _persistence; }

    void apply(osgProducer::Viewer* viewer) override;
    void reset() override;
    bool write(osgDB::Output& output) const override;
    bool read(osgDB::Input& input) override;

protected:
    ~MotionBlurEffect() override;

private:
    class CopyCallback;
    class QuadDrawCallback;
    void update();

    double _persistence = 0.25;
    osg::ref_ptr<osg::Vec4Array> _colors;
    osg::ref_ptr<CopyCallback> _copy;
    osg::ref_ptr<osg::Camera> _camera;
    osg::observer_ptr<osgProducer::Viewer> _viewer;
};

} // namespace zel

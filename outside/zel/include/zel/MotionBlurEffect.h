#pragma once

#include <zel/PostEffect.h>

#include <osg/Camera>

namespace zel {

/** Leaves a fading trail of earlier frames: each frame the previous picture is
 *  blended over the new one by the persistence (0 no trail, near 1 long). Works
 *  with a copy of the colour buffer in a texture; no accumulation buffer. */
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
    double _persistence = 0.25;
    osg::ref_ptr<osg::Camera> _camera;
    osg::observer_ptr<osgProducer::Viewer> _viewer;
};

} // namespace zel

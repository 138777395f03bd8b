#pragma once

#include <zel/PostEffect.h>

#include <osg/Array>
#include <osg/Camera>
#include <osg/Vec4>

namespace zel {

/** Blends a colour over the whole picture by the colour's alpha: the
 *  picture becomes colour x alpha + picture x (1 - alpha). */
class FaderEffect : public PostEffect
{
public:
    FaderEffect();

    const char* getEffectName() const override { return "Fader"; }

    void setEnable(bool flag) override;
    void setColor(const osg::Vec4& colour);
    const osg::Vec4& getColor() const { return _color; }

    void apply(osgProducer::Viewer* viewer) override;
    bool write(osgDB::Output& output) const override;
    bool read(osgDB::Input& input) override;

protected:
    ~FaderEffect() override;

private:
    void update();

    osg::Vec4 _color{0.0f, 0.0f, 0.0f, 0.5f};
    osg::ref_ptr<osg::Vec4Array> _colors;
    osg::ref_ptr<osg::Camera> _camera;
    osg::observer_ptr<osgProducer::Viewer> _viewer;
};

} // namespace zel

#pragma once

#include <osg/Camera>
#include <osg/Group>
#include <osg/Referenced>
#include <osgProducer/Viewer.h>

namespace osgDB {
class Input;
class Output;
}

namespace zel {

/** An effect drawn over the rendered picture of the viewer's main camera:
 *  a post-render camera hung beside the scene (never in it) that draws a
 *  full-window quad. Effects draw in the order their render order numbers
 *  give (the manager numbers them in the order they were added). */
class PostEffect : public osg::Referenced
{
public:
    /** Name shown to the user. */
    virtual const char* getEffectName() const = 0;

    virtual void setEnable(bool flag) { _enable = flag; }
    bool getEnable() const { return _enable; }

    /** Install the effect on the viewer (called when the viewer changes). */
    virtual void apply(osgProducer::Viewer* viewer) = 0;
    /** Forget what was drawn before (a new scene, a resized window). */
    virtual void reset() {}

    /** The effect's block of a settings file ("FaderEffect { ... }"); read
     *  returns true only when the input stands at this kind's block, and
     *  then consumes it whole. */
    virtual bool write(osgDB::Output& output) const = 0;
    virtual bool read(osgDB::Input& input) = 0;

    /** Position among the post-render cameras (higher draws later). */
    void setRenderOrderNum(int order) { _renderOrderNum = order; }
    int getRenderOrderNum() const { return _renderOrderNum; }

protected:
    PostEffect() = default;
    ~PostEffect() override = default;

    /** Hangs `camera` under the viewer's scene root (and nowhere else). */
    void attachCamera(osg::Camera* camera, osgProducer::Viewer* viewer) const;

    bool _enable = false;
    int _renderOrderNum = 0;
};

} // namespace zel

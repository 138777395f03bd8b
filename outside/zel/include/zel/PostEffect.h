#pragma once

#include <osg/Group>
#include <osg/Referenced>
#include <osgProducer/Viewer.h>

namespace osgDB {
class Input;
class Output;
}

namespace zel {

/** An effect drawn over the rendered picture of the viewer's main camera. */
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

    /** The effect's block of a settings file ("Fader { ... }"). */
    virtual bool write(osgDB::Output& output) const = 0;
    virtual bool read(osgDB::Input& input) = 0;

protected:
    PostEffect() = default;
    ~PostEffect() override = default;

    bool _enable = false;
};

} // namespace zel

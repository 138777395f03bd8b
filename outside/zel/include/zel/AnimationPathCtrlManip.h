#pragma once

#include <osgGA/AnimationPathManipulator>

namespace zel {

/** An animation path manipulator that can be played, paused, stopped and
 *  scrubbed: the camera of the view follows the path at the manipulator's
 *  time, which runs at the time scale while playing. */
class AnimationPathCtrlManip : public osgGA::AnimationPathManipulator
{
public:
    AnimationPathCtrlManip();

    const char* className() const override { return "AnimationPathCtrlManip"; }

    void play();
    void pause();
    /** Stop and go back to the start of the path. */
    void stop();
    bool isPlaying() const { return _playing; }

    /** Position on the path, in seconds from its start. */
    void setTime(double time);
    double getTime() const { return _time; }
    /** Length of the path in seconds (0 without a path). */
    double getTimeLength() const;

    void setTimeScale(double scale) { _scale = scale; }
    double getTimeScale() const { return _scale; }

    /** osg::AnimationPath::LoopMode: 0 swing, 1 loop, 2 no looping. */
    void setLoopMode(int mode);
    int getLoopMode() const;

    bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
    void home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
    void home(double currentTime) override;

protected:
    ~AnimationPathCtrlManip() override;

private:
    void applyTime();

    bool _playing = false;
    double _time = 0.0;
    double _lastFrameTime = -1.0;
    double _scale = 1.0;
};

} // namespace zel

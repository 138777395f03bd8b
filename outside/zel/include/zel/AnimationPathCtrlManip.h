#pragma once

#include <osgGA/AnimationPathManipulator>

namespace zel {

/** An animation path manipulator that can be played, paused, stopped and
 *  scrubbed: the camera of the view follows the path at the manipulator's
 *  time, which runs at the time scale while playing (a negative scale plays
 *  backwards). The loop mode is the path's (osg::AnimationPath::LoopMode):
 *  swing runs to the end and back, loop starts again at the end, no looping
 *  stops playing at the end. */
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

    /** Position on the path, in seconds from its start (0 to the length). */
    void setTime(double time);
    double getTime() const;
    /** Length of the path in seconds (0 without a path). */
    double getTimeLength() const;

    void setTimeScale(double scale) { _timeScale = scale; }
    double getTimeScale() const { return _timeScale; }

    /** osg::AnimationPath::LoopMode: 0 swing, 1 loop, 2 no looping. Kept
     *  by the manipulator until it has a path. */
    void setLoopMode(int mode);
    int getLoopMode() const;

    /** Advances the time on every frame; takes no keys or mouse input. */
    bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
    /** Shows the path at the current time (choosing the manipulator does not
     *  move its time). */
    void home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
    /** Back to the start of the path, as stop(). */
    void home(double currentTime) override;
    void getUsage(osg::ApplicationUsage& usage) const override;

    /** Move along the path to `frameTime` (seconds of the viewer's clock). */
    void advance(double frameTime);

protected:
    ~AnimationPathCtrlManip() override;

private:
    void applyTime();
    double length() const;

    bool _playing = false;
    /** Time run since the start; for swing up to twice the length. */
    double _time = 0.0;
    double _lastFrameTime = -1.0;
    int _loopMode = osg::AnimationPath::LOOP;
};

} // namespace zel

/*
 * Turns frame times into a position on an animation path, and that position into the camera
 * matrix. FRAME events reach advance() through handle(); it moves _time and ends in applyTime(),
 * which writes _matrix. _time counts from zero whatever the path's first time is. In SWING mode it
 * covers the way out and the way back, and getTime() folds it into a path position.
 */
#include <zel/AnimationPathCtrlManip.h>

#include <algorithm>
#include <cmath>

namespace zel {

AnimationPathCtrlManip::AnimationPathCtrlManip()
{
    _timeScale = 1.0;
}

AnimationPathCtrlManip::~AnimationPathCtrlManip() = default;

void AnimationPathCtrlManip::play()
{
    _playing = true;
    // A negative last time makes the next advance() count zero elapsed seconds, so the time before
    // play() causes no jump.
    _lastFrameTime = -1.0;
}

void AnimationPathCtrlManip::pause()
{
    _playing = false;
}

void AnimationPathCtrlManip::stop()
{
    _playing = false;
    _time = 0.0;
    applyTime();
}

double AnimationPathCtrlManip::length() const
{
    return _animationPath.valid() && !_animationPath->empty() ? _animationPath->getPeriod() : 0.0;
}

void AnimationPathCtrlManip::setTime(double time)
{
    double period = length();
    // NaN and infinities go to the start; without a path the period is 0, so every time becomes 0.
    _time = std::isfinite(time) ? std::max(0.0, std::min(time, period)) : 0.0;
    applyTime();
}

double AnimationPathCtrlManip::getTime() const
{
    double period = length();
    // With a period of 10, a swing time of 14 lies on the way back, at 20 - 14 = 6.
    if (getLoopMode() == osg::AnimationPath::SWING && _time > period)
        return 2.0 * period - _time;
    return _time;
}

double AnimationPathCtrlManip::getTimeLength() const
{
    return length();
}

void AnimationPathCtrlManip::setLoopMode(int mode)
{
    if (mode < osg::AnimationPath::SWING || mode > osg::AnimationPath::NO_LOOPING)
        return;
    // Taken under the old mode, before the switch: a swing time of 14 on a period of 10 becomes 6,
    // which is in range for every mode.
    double position = getTime();
    _loopMode = mode;
    if (_animationPath.valid())
        _animationPath->setLoopMode(static_cast<osg::AnimationPath::LoopMode>(mode));
    _time = position;
}

int AnimationPathCtrlManip::getLoopMode() const
{
    return _animationPath.valid() ? static_cast<int>(_animationPath->getLoopMode()) : _loopMode;
}

void AnimationPathCtrlManip::advance(double frameTime)
{
    double elapsed = _lastFrameTime < 0.0 ? 0.0 : frameTime - _lastFrameTime;
    _lastFrameTime = frameTime;
    if (_playing)
    {
        double period = length();
        _time += elapsed * _timeScale;
        if (period <= 0.0)
            _time = 0.0;
        else if (getLoopMode() == osg::AnimationPath::NO_LOOPING)
        {
            // Which end stops playback depends on the direction, so playing forward from 0 is not
            // stopped at once.
            if ((_time >= period && _timeScale > 0.0) || (_time <= 0.0 && _timeScale < 0.0))
                _playing = false;
            _time = std::max(0.0, std::min(_time, period));
        }
        else
        {
            double cycle = getLoopMode() == osg::AnimationPath::SWING ? 2.0 * period : period;
            _time = std::fmod(_time, cycle);
            // fmod keeps the sign, which matters when time runs backwards: -3 in a swing cycle of
            // 20 becomes 17, which getTime() gives as 3.
            if (_time < 0.0)
                _time += cycle;
        }
    }
    applyTime();
}

void AnimationPathCtrlManip::applyTime()
{
    if (!_animationPath.valid() || _animationPath->empty())
        return;
    osg::AnimationPath::ControlPoint point;
    if (_animationPath->getInterpolatedControlPoint(_animationPath->getFirstTime() + getTime(), point))
        point.getMatrix(_matrix);
}

bool AnimationPathCtrlManip::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us)
{
    if (ea.getEventType() != osgGA::GUIEventAdapter::FRAME)
        return false;
    advance(ea.getTime());
    if (_playing)
        us.requestRedraw();
    return false;
}

void AnimationPathCtrlManip::home(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter&)
{
    applyTime();
}

void AnimationPathCtrlManip::home(double)
{
    stop();
}

void AnimationPathCtrlManip::getUsage(osg::ApplicationUsage&) const
{
}

} // namespace zel

#include <zel/AnimationPathCtrlManip.h>

namespace zel {

AnimationPathCtrlManip::AnimationPathCtrlManip() = default;
AnimationPathCtrlManip::~AnimationPathCtrlManip() = default;

void AnimationPathCtrlManip::play() { _playing = true; }
void AnimationPathCtrlManip::pause() { _playing = false; }
void AnimationPathCtrlManip::stop() { _playing = false; _time = 0.0; applyTime(); }
void AnimationPathCtrlManip::setTime(double time) { _time = time; applyTime(); }

double AnimationPathCtrlManip::getTimeLength() const
{
    return _animationPath.valid() ? _animationPath->getPeriod() : 0.0;
}

void AnimationPathCtrlManip::setLoopMode(int mode)
{
    if (_animationPath.valid())
        _animationPath->setLoopMode(static_cast<osg::AnimationPath::LoopMode>(mode));
}

int AnimationPathCtrlManip::getLoopMode() const
{
    return _animationPath.valid() ? static_cast<int>(_animationPath->getLoopMode()) : 1;
}

bool AnimationPathCtrlManip::handle(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter&) { return false; }
void AnimationPathCtrlManip::home(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter&) {}
void AnimationPathCtrlManip::home(double) {}
void AnimationPathCtrlManip::applyTime() {}

} // namespace zel

#pragma once

#include <osg/Notify>
#include <osg/ref_ptr>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

/** Keeps what OSG says, from any thread, to say it again later where OSG's
 *  messages then go: while the first scene is read beside the toolkit's
 *  start, and while the first frame is drawn before the message window
 *  exists. Remembers the handler it was put over, to be put back. */
class KeepingNotifyHandler : public osg::NotifyHandler
{
public:
    explicit KeepingNotifyHandler(osg::NotifyHandler* previous) : _previous(previous) {}

    void notify(osg::NotifySeverity severity, const char* message) override;

    /** The handler that was in place before this one. */
    osg::NotifyHandler* previous() const { return _previous.get(); }

    /** Says every kept message again through osg::notify, in order, and
     *  forgets it. */
    void sayAgain();

private:
    osg::ref_ptr<osg::NotifyHandler> _previous;
    std::mutex _mutex;
    std::vector<std::pair<osg::NotifySeverity, std::string>> _kept;
};

#pragma once

#include <osg/Notify>

/** Sends OSG's messages to std::cerr (warnings and worse) and std::cout (the
 *  rest), so that whoever redirects those streams gets them too; OSG's own
 *  handler writes to the C files and would pass a redirection by. Messages
 *  from the viewer's cull and draw threads are handed to the GUI thread, as
 *  the streams may end in a window. */
class StreamNotifyHandler : public osg::NotifyHandler
{
public:
    void notify(osg::NotifySeverity severity, const char* message) override;

    /** Writes `message` to the stream of `severity` at once. */
    static void write(osg::NotifySeverity severity, const char* message);
};

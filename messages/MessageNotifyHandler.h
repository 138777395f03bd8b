#pragma once

#include "messages/MessageQueue.h"

#include <osg/Notify>

#include <memory>

/** OSG's messages into the message queue, from whatever thread raises them
 *  (the viewer's cull and draw threads, the database pager). OSG's own
 *  handler writes to the C library's files, past any redirection of the
 *  C++ streams. */
class MessageNotifyHandler : public osg::NotifyHandler
{
public:
    explicit MessageNotifyHandler(std::shared_ptr<MessageQueue> queue);

    void notify(osg::NotifySeverity severity, const char* message) override;

private:
    std::shared_ptr<MessageQueue> _queue;
};

/*
 * Appends OSG's notifications to the shared queue, ignoring their severity.
 */
#include "messages/MessageNotifyHandler.h"

#include <cstring>

MessageNotifyHandler::MessageNotifyHandler(std::shared_ptr<MessageQueue> queue) : _queue(std::move(queue)) {}

void MessageNotifyHandler::notify(osg::NotifySeverity, const char* message)
{
    // strlen on null is undefined behaviour.
    if (message)
        _queue->append(message, std::strlen(message));
}

/*
 * Collects messages under a lock, whichever thread sends them, and later passes them to
 * osg::notify.
 */
#include "messages/KeepingNotifyHandler.h"

void KeepingNotifyHandler::notify(osg::NotifySeverity severity, const char* message)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _kept.emplace_back(severity, message);
}

void KeepingNotifyHandler::sayAgain()
{
    std::vector<std::pair<osg::NotifySeverity, std::string>> kept;
    {
        // Swapped out first, so the lock is free when osg::notify runs: it may lead back to
        // notify, which takes the same mutex.
        std::lock_guard<std::mutex> lock(_mutex);
        kept.swap(_kept);
    }
    for (const auto& message : kept)
        osg::notify(message.first) << message.second << std::flush;
}

/*
 * Holds back std::cout, std::cerr and OSG's notifications from construction until stop(), which
 * replay() calls before writing the kept text to the restored outputs. Order is kept within each
 * of the three channels, not between them.
 */
#include "app/KeptMessages.h"

#include <iostream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

/** OSG's messages, with their severities, in the order they came. */
class KeptMessages::Handler : public osg::NotifyHandler
{
public:
    void notify(osg::NotifySeverity severity, const char* message) override
    {
        // Notifications may come from several threads, so the list is locked; the text is copied
        // into a string.
        std::lock_guard<std::mutex> lock(_mutex);
        _kept.emplace_back(severity, message);
    }

    std::vector<std::pair<osg::NotifySeverity, std::string>> take()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return std::move(_kept);
    }

private:
    std::mutex _mutex;
    std::vector<std::pair<osg::NotifySeverity, std::string>> _kept;
};

KeptMessages::KeptMessages() : _handler(new Handler)
{
    // Text already pending goes out through the old buffers before they are swapped.
    std::cout.flush();
    std::cerr.flush();
    _previousOut = std::cout.rdbuf(&_out);
    _previousErr = std::cerr.rdbuf(&_err);
    _previousHandler = osg::getNotifyHandler();
    osg::setNotifyHandler(_handler.get());
    _keeping = true;
}

KeptMessages::~KeptMessages()
{
    stop();
}

void KeptMessages::stop()
{
    if (!_keeping)
        return;
    // Makes a later stop() do nothing, as when the destructor follows replay().
    _keeping = false;
    // only what is still ours is put back
    if (osg::getNotifyHandler() == _handler.get())
        osg::setNotifyHandler(_previousHandler.get());
    if (std::cout.rdbuf() == &_out)
        std::cout.rdbuf(_previousOut);
    if (std::cerr.rdbuf() == &_err)
        std::cerr.rdbuf(_previousErr);
}

void KeptMessages::replay()
{
    // Without this the text would land in the keeping buffers again.
    stop();
    const std::string out = _out.str(), err = _err.str();
    if (!out.empty())
        std::cout << out << std::flush;
    if (!err.empty())
        std::cerr << err << std::flush;
    for (const auto& message : _handler->take())
        osg::notify(message.first) << message.second << std::flush;
}

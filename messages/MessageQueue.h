#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

/** Text written from any thread, waiting for the GUI thread to show it.
 *  Writers append; the GUI thread takes everything pending at once. The
 *  first write after a take calls the wake function (with the queue's lock
 *  held, so it must only post and return), so a burst of writes costs one
 *  wake-up. Text piling up while nobody takes it is cut to the newest
 *  `limit` bytes, at a line start. */
class MessageQueue
{
public:
    using Wake = std::function<void()>;

    explicit MessageQueue(size_t limit);

    /** Called on the next write after a take; null to stop. */
    void setWake(Wake wake);

    /** Any thread. */
    void append(const char* data, size_t size);

    /** The GUI thread: the pending text, less a UTF-8 character cut short
     *  at its end, which waits for the rest of its bytes. */
    std::string take();

private:
    std::mutex _mutex;
    std::string _pending;
    Wake _wake;
    bool _woken = false;
    size_t _limit;
};

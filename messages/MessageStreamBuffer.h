#pragma once

#include "messages/MessageQueue.h"

#include <memory>
#include <streambuf>

/** The buffer std::cout and std::cerr write into while the message window
 *  exists: it keeps nothing itself and hands every character to the
 *  message queue at once, so writers on any thread go through the queue's
 *  lock and never touch a window. */
class MessageStreamBuffer : public std::streambuf
{
public:
    explicit MessageStreamBuffer(std::shared_ptr<MessageQueue> queue);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;

private:
    std::shared_ptr<MessageQueue> _queue;
};

#include "messages/MessageStreamBuffer.h"

MessageStreamBuffer::MessageStreamBuffer(std::shared_ptr<MessageQueue> queue) : _queue(std::move(queue))
{
    // no put area: every write reaches overflow or xsputn, under the queue's lock
    setp(nullptr, nullptr);
}

MessageStreamBuffer::int_type MessageStreamBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    char ch = traits_type::to_char_type(c);
    _queue->append(&ch, 1);
    return c;
}

std::streamsize MessageStreamBuffer::xsputn(const char* data, std::streamsize count)
{
    if (count > 0)
        _queue->append(data, static_cast<size_t>(count));
    return count;
}

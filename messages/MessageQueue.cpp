#include "messages/MessageQueue.h"

namespace {

/** How many bytes at the end of `text` begin a UTF-8 character whose other
 *  bytes have not come yet. */
size_t incompleteTail(const std::string& text)
{
    size_t size = text.size();
    for (size_t back = 1; back <= 3 && back <= size; ++back)
    {
        unsigned char c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        size_t needed = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

} // namespace

MessageQueue::MessageQueue(size_t limit) : _limit(limit) {}

void MessageQueue::setWake(Wake wake)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _wake = std::move(wake);
    _woken = false;
}

void MessageQueue::append(const char* data, size_t size)
{
    if (!data || size == 0)
        return;
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.append(data, size);
    if (_pending.size() > _limit)
    {
        // keep the newest lines: cut at the first line end past the excess
        size_t cut = _pending.find('\n', _pending.size() - _limit);
        _pending.erase(0, cut == std::string::npos ? _pending.size() - _limit : cut + 1);
    }
    if (!_woken && _wake)
    {
        _woken = true;
        _wake();
    }
}

std::string MessageQueue::take()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _woken = false;
    size_t keep = incompleteTail(_pending);
    std::string text = _pending.substr(0, _pending.size() - keep);
    _pending.erase(0, _pending.size() - keep);
    return text;
}

/*
 * Appends text to the control and counts the characters of each line alongside, so that trimming
 * can remove whole lines from the front by arithmetic alone. _length equals the sum of _lines, and
 * both change together with the control's text.
 */
#include "dialogs/CappedText.h"

#include <wx/textctrl.h>

CappedText::CappedText(wxTextCtrl* text, size_t limit) : _text(text), _limit(limit) {}

void CappedText::append(const wxString& text)
{
    if (text.empty())
        return;
    size_t start = 0;
    while (start < text.length())
    {
        // A line may come in pieces: "ab" and then "c\n" make one entry of 4, since _lastLineOpen
        // joins the second piece to the first.
        size_t end = text.find('\n', start);
        size_t count = (end == wxString::npos ? text.length() : end + 1) - start;
        if (_lastLineOpen && !_lines.empty())
            _lines.back() += count;
        else
            _lines.push_back(count);
        _lastLineOpen = end == wxString::npos;
        start += count;
    }
    _length += text.length();
    _text->AppendText(text);
    if (_length > _limit)
        trim();
}

void CappedText::trim()
{
    // With a limit of 1000 the target is 750: lines of 400, 400 and 300 lose the first and leave
    // 700.
    size_t target = _limit - _limit / 4;
    size_t dropped = 0;
    // whole lines only, but never the line still being written
    while (_lines.size() > 1 && _length - dropped > target)
    {
        dropped += _lines.front();
        _lines.pop_front();
    }
    // a single line longer than the limit (output with no line ends) loses its head
    if (_length - dropped > _limit)
    {
        size_t cut = _length - dropped - target;
        _lines.front() -= cut;
        dropped += cut;
    }
    if (dropped == 0)
        return;
    _text->Remove(0, static_cast<long>(dropped));
    _length -= dropped;
}

void CappedText::clear()
{
    _text->Clear();
    _lines.clear();
    _length = 0;
    _lastLineOpen = false;
}

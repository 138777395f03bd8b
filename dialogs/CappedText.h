#pragma once

#include <wx/string.h>

#include <cstddef>
#include <deque>

class wxTextCtrl;

/** Appends to a read-only text control and keeps it at most `limit`
 *  characters long by dropping its oldest lines. A long run at a chatty
 *  notify level would otherwise fill memory and slow the control to a
 *  crawl. The lines are counted here, so trimming never reads the text
 *  back; it drops a quarter of the limit at a time, so it happens seldom. */
class CappedText
{
public:
    CappedText(wxTextCtrl* text, size_t limit);

    void append(const wxString& text);
    void clear();

    /** Characters the control holds, as counted here. */
    size_t length() const { return _length; }
    size_t limit() const { return _limit; }

private:
    void trim();

    wxTextCtrl* _text;
    size_t _limit;
    size_t _length = 0;
    /** Characters of each line, its line end included; the last one may
     *  still be growing. */
    std::deque<size_t> _lines;
    bool _lastLineOpen = false;
};

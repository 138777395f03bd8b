#pragma once

namespace swtest {

/** Counts the pictures drawn into a window of another process, as the X
 *  server sees them: every time something is drawn into the window or one
 *  of its subwindows (a GL canvas's swap, a repaint) after the last time
 *  was counted, one more. Draws that follow each other faster than they
 *  are counted count once, so the count is never more than the frames
 *  drawn. Has its own connection to the display named by $DISPLAY. */
class DrawCounter
{
public:
    /** Starts counting the draws into `window` and the subwindows it has now. */
    explicit DrawCounter(unsigned long window);
    ~DrawCounter();
    DrawCounter(const DrawCounter&) = delete;
    DrawCounter& operator=(const DrawCounter&) = delete;

    /** False when the display or its Damage extension is missing. */
    bool valid() const { return _display != nullptr; }
    /** Waits until `draws` draws have been counted since the start, for up
     *  to `timeoutMs`; the draws counted. */
    int waitForDraws(int draws, int timeoutMs);

private:
    void countPending();

    void* _display = nullptr;
    int _eventBase = 0;
    int _draws = 0;
};

} // namespace swtest

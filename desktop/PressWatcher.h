#pragma once

#include <memory>
#include <string>
#include <thread>

/** Raises a flag as soon as the user presses a key or a mouse button
 *  anywhere on the display, seen from a thread of its own, so that long
 *  work on the GUI thread (a picture of a large scene) can learn of it and
 *  give up without handling the event, which stays for the toolkit.
 *
 *  It listens on a connection of its own to the raw presses the display
 *  sends every client that asks (the X input extension 2): presses in
 *  other programs count too, which costs only a picture drawn later. Where
 *  the display cannot say (not X11, an old server) it watches nothing and
 *  the flag is never raised. */
class PressWatcher
{
public:
    /** Watches the display named `display` (empty: $DISPLAY). */
    explicit PressWatcher(const std::string& display = std::string());
    ~PressWatcher();
    PressWatcher(const PressWatcher&) = delete;
    PressWatcher& operator=(const PressWatcher&) = delete;

    bool isWatching() const { return _thread.joinable(); }

    /** Raised on every press, by the watching thread; lowered by whoever
     *  reads it. A plain flag, as OSG's draw reads it between drawables:
     *  a press seen a frame late only makes a picture end later. */
    bool* flag() { return &_pressed; }

private:
    void watch();

    struct Connection;
    std::unique_ptr<Connection> _connection;
    bool _pressed = false;
    int _wake = -1;
    std::thread _thread;
};

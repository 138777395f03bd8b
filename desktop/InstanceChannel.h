#pragma once

#include <wx/event.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxEventLoopSource;

/** The way a second copy of the program hands the files of its command
 *  line to the copy already running: a local socket that only the same
 *  user can reach (in $XDG_RUNTIME_DIR, or a folder of the user's own with
 *  mode 0700 under /tmp), named after the lock that keeps one copy running.
 *
 *  What comes over it is taken as untrusted: a message is at most
 *  `maxMessageBytes` long and holds absolute file names only, each of at
 *  most `maxNameBytes`; anything else is dropped whole. Nothing in a
 *  message is ever run. */
class InstanceChannel : public wxEvtHandler
{
public:
    static const size_t maxMessageBytes = 64 * 1024;
    static const size_t maxNameBytes = 4096;
    static const size_t maxNames = 64;

    /** Receives the file names of a message, in the GUI thread, from the
     *  event loop (never from inside the toolkit's socket callback). */
    using Receiver = std::function<void(const std::vector<std::string>& files)>;

    InstanceChannel();
    ~InstanceChannel() override;

    /** The socket's path for the lock `lockPath` (the single-instance
     *  lock's file): empty when no folder safe for it can be had. */
    static std::string socketPath(const std::string& lockPath);

    /** Listens on `path`, replacing a socket a copy that died left behind;
     *  `receiver` gets every message. False (with the reason) when the
     *  socket cannot be made. */
    bool listen(const std::string& path, Receiver receiver, std::string* reason);

    /** Hands `files` (absolute names) to the copy listening on `path`,
     *  trying to reach it for up to `connectMs` (it takes the lock a moment
     *  before it listens), then waiting up to `answerMs` for its answer (it
     *  may be busy reading a scene). True once it said it took them. */
    static bool send(const std::string& path, const std::vector<std::string>& files, int connectMs, int answerMs);

    /** The bytes of a message naming `files`. */
    static std::string encode(const std::vector<std::string>& files);
    /** The file names of a message; false for a message that is not one
     *  (no header, cut short, too long, too many names, a name that is
     *  empty, relative or too long). */
    static bool decode(const std::string& message, std::vector<std::string>& files);

private:
    class Listener;
    class Connection;

    void acceptWaiting();
    /** A connection read to its end (or given up): its message, if whole,
     *  goes to the receiver once the toolkit's callback has returned. */
    void finish(Connection* connection, bool complete);
    void sweep();

    int _socket = -1;
    std::string _path;
    Receiver _receiver;
    std::unique_ptr<Listener> _listener;
    wxEventLoopSource* _source = nullptr;
    std::vector<std::unique_ptr<Connection>> _connections;
};

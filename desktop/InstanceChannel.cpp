/*
 * Carries file names between two runs of the program over a Unix stream socket. The sender
 * connects, writes one encoded message, shuts its writing side and waits for a short reply. The
 * listener accepts on event loop callbacks, gathers bytes per connection until that end of stream,
 * then decodes, answers and closes. Receiver calls and the removal of finished connections are
 * queued with CallAfter, so neither happens inside a socket callback. Both sides must derive the
 * same path from the same lock path.
 */
#include "desktop/InstanceChannel.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char header[] = "scenewright-open 1\n";
const char reply[] = "ok\n";
/** A connection that has not said all within this is dropped. */
const std::time_t connectionSeconds = 5;
/** Connections read at the same time: more are refused. */
const size_t maxConnections = 8;

/** A folder only the user can enter: ours, a real folder, mode 0700. */
bool privateFolder(const std::string& path)
{
    // lstat does not follow a symbolic link, so a link to a private folder fails the S_ISDIR test
    // below.
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return false;
    // Any permission bit for group or others refuses the folder: mode 0750 leaves 050 under the
    // mask, mode 0700 leaves 0.
    return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

std::string socketFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The environment's folder passes the same test as our own; a relative or shared one falls
    // through to /tmp.
    if (runtime && runtime[0] == '/' && privateFolder(runtime))
        return runtime;
    const std::string folder = "/tmp/scenewright-" + std::to_string(getuid());
    // EEXIST is no failure here, since an earlier run may have made the folder; the check below
    // decides whether it can be used.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    // a folder someone else made in our place is not used
    return privateFolder(folder) ? folder : std::string();
}

/** FNV-1a: a short, fixed name for a long lock path. */
std::string hashText(const std::string& text)
{
    unsigned long long hash = 1469598103934665603ULL;
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Sixteen hexadecimal digits for 64 bits, and the closing null.
    char digits[17];
    std::snprintf(digits, sizeof(digits), "%016llx", hash);
    return digits;
}

bool makeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too: one byte must stay for the closing null,
    // which the memset above has already put there.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

/** The peer runs as the same user as we do. */
bool sameUser(int socket)
{
    struct ucred credentials;
    socklen_t length = sizeof(credentials);
    // The kernel supplies these credentials, not the peer, so nothing in the message can alter
    // them.
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace

/** Wakes the channel when a copy connects. */
class InstanceChannel::Listener : public wxEventLoopSourceHandler
{
public:
    explicit Listener(InstanceChannel& channel) : _channel(channel) {}
    void OnReadWaiting() override { _channel.acceptWaiting(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    InstanceChannel& _channel;
};

/** One copy's message, read as it comes in. */
class InstanceChannel::Connection : public wxEventLoopSourceHandler
{
public:
    Connection(InstanceChannel& channel, int socket) : _channel(channel), _socket(socket), _start(std::time(nullptr))
    {
    }
    ~Connection() override { close(); }

    void watch()
    {
        // The source keeps a plain pointer to this object as its handler, so close() has to delete
        // it before the object goes.
        _source = wxEventLoopBase::AddSourceForFD(_socket, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
    }

    void OnReadWaiting() override
    {
        // A finished connection stays in the list until the queued sweep, and a late callback must
        // not finish it twice.
        if (_done)
            return;
        char buffer[4096];
        // Reads until the socket is drained. EAGAIN ends the round with the message kept so far,
        // and the next callback appends to it.
        for (;;)
        {
            const ssize_t count = ::read(_socket, buffer, sizeof(buffer));
            if (count > 0)
            {
                // more than any message may hold: the rest is not read
                if (_message.size() + static_cast<size_t>(count) > maxMessageBytes)
                {
                    _channel.finish(this, false);
                    return;
                }
                _message.append(buffer, static_cast<size_t>(count));
                continue;
            }
            // Zero means the sender shut its writing side, which is the only mark of a message's
            // end: the format carries no length.
            if (count == 0)
                _channel.finish(this, true);
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                _channel.finish(this, false);
            return;
        }
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override
    {
        if (!_done)
            _channel.finish(this, false);
    }

    /** Says the message was taken; never waits for a peer that does not read. */
    void answer()
    {
        if (_socket >= 0)
        {
            // MSG_NOSIGNAL turns a peer that has already gone into an error return instead of a
            // SIGPIPE that would end the program.
            ssize_t written = ::send(_socket, reply, sizeof(reply) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            (void)written;
        }
    }

    void close()
    {
        // Safe to repeat: finish() closes first and the destructor calls this again, finding a
        // null source and a socket of -1. The source goes before the descriptor, so the event loop
        // does not watch a number the system may hand out again.
        _done = true;
        delete _source;
        _source = nullptr;
        if (_socket >= 0)
            ::close(_socket);
        _socket = -1;
    }

    bool done() const { return _done; }
    // Whole seconds compared strictly: started at 100, a connection is still young at 105 and too
    // old at 106.
    bool tooOld(std::time_t now) const { return now - _start > connectionSeconds; }
    const std::string& message() const { return _message; }

private:
    InstanceChannel& _channel;
    int _socket;
    std::time_t _start;
    std::string _message;
    wxEventLoopSource* _source = nullptr;
    bool _done = false;
};

InstanceChannel::InstanceChannel() = default;

InstanceChannel::~InstanceChannel()
{
    // Connections and the source go while the channel and its listener still exist, because both
    // call back into them.
    _connections.clear();
    delete _source;
    if (_socket >= 0)
    {
        ::close(_socket);
        // the next copy to start must not try to reach this one
        ::unlink(_path.c_str());
    }
}

std::string InstanceChannel::socketPath(const std::string& lockPath)
{
    const std::string folder = socketFolder();
    if (folder.empty())
        return std::string();
    const std::string path = folder + "/scenewright-" + hashText(lockPath) + ".socket";
    sockaddr_un address;
    return makeAddress(path, address) ? path : std::string();
}

bool InstanceChannel::listen(const std::string& path, Receiver receiver, std::string* reason)
{
    sockaddr_un address;
    if (!makeAddress(path, address))
    {
        if (reason)
            *reason = "no folder of the user's own for the socket";
        return false;
    }
    // Non-blocking, so that the accept loop in acceptWaiting() ends with an error rather than
    // freezing the GUI thread when nobody is left in the queue.
    _socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_socket < 0)
    {
        if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    // the lock is ours: a socket of that name is one a dead copy left
    ::unlink(path.c_str());
    // bind() creates the socket file with the permissions the mask leaves, so group and others are
    // shut out from its first moment. The mask belongs to the whole process and is put back at
    // once.
    const mode_t mask = ::umask(077);
    const bool bound = ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(mask);
    if (!bound || ::listen(_socket, 8) != 0)
    {
        if (reason)
            *reason = std::strerror(errno);
        ::close(_socket);
        _socket = -1;
        return false;
    }
    _path = path;
    _receiver = std::move(receiver);
    // The listener is made before the source, which takes a plain pointer to it.
    _listener.reset(new Listener(*this));
    _source = wxEventLoopBase::AddSourceForFD(_socket, _listener.get(), wxEVENT_SOURCE_INPUT);
    return _source != nullptr;
}

void InstanceChannel::acceptWaiting()
{
    // Connections past their time are closed and swept before the limit is tested, so their places
    // are free for the copies now waiting.
    const std::time_t now = std::time(nullptr);
    for (std::unique_ptr<Connection>& connection : _connections)
        if (!connection->done() && connection->tooOld(now))
            connection->close();
    sweep();
    for (;;)
    {
        const int socket = ::accept4(_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0)
            return;
        // A refused copy gets no reply: its send() reads the end of the stream and returns false.
        if (!sameUser(socket) || _connections.size() >= maxConnections)
        {
            ::close(socket);
            continue;
        }
        _connections.emplace_back(new Connection(*this, socket));
        _connections.back()->watch();
    }
}

void InstanceChannel::finish(Connection* connection, bool complete)
{
    std::vector<std::string> files;
    // An incomplete message is not even decoded, so a connection given up on yields neither an
    // answer nor files.
    const bool whole = complete && decode(connection->message(), files);
    // The answer goes out before the receiver runs: it says the names were accepted, not that the
    // files were opened.
    if (whole)
        connection->answer();
    connection->close();
    // the connection goes once the toolkit's callback that called us is over
    CallAfter([this]() { sweep(); });
    // The names are captured by value, since the sweep queued just before destroys the connection
    // first.
    if (whole && _receiver)
        CallAfter([this, files]() { _receiver(files); });
}

void InstanceChannel::sweep()
{
    // The index moves on only when nothing was erased, as erasing shifts the next connection into
    // the same place.
    for (size_t i = 0; i < _connections.size();)
    {
        if (_connections[i]->done())
            _connections.erase(_connections.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

std::string InstanceChannel::encode(const std::vector<std::string>& files)
{
    std::string message = header;
    for (const std::string& file : files)
    {
        message += file;
        message += '\0';
    }
    return message;
}

bool InstanceChannel::decode(const std::string& message, std::vector<std::string>& files)
{
    files.clear();
    const size_t headerSize = sizeof(header) - 1;
    // A message shorter than the header already fails the comparison, which covers only the
    // characters present.
    if (message.size() > maxMessageBytes || message.compare(0, headerSize, header) != 0 || message.size() < headerSize)
        return false;
    std::vector<std::string> names;
    size_t start = headerSize;
    // Each name ends with its own null. After the 19 header bytes, "/a" and "/b" take bytes 19 to
    // 24: start goes from 19 to 22 to 25, the message size, and the loop ends. A header alone is
    // valid and gives an empty list.
    while (start < message.size())
    {
        const size_t end = message.find('\0', start);
        if (end == std::string::npos)
            return false; // cut short
        std::string name = message.substr(start, end - start);
        // The count is tested before the name is added, so the 64th name is taken and a 65th
        // rejects the whole message.
        if (name.empty() || name[0] != '/' || name.size() > maxNameBytes || names.size() == maxNames)
            return false;
        names.push_back(std::move(name));
        start = end + 1;
    }
    // Filled only here, after every name has passed; on failure the caller is left with an empty
    // list.
    files = std::move(names);
    return true;
}

bool InstanceChannel::send(const std::string& path, const std::vector<std::string>& files, int connectMs,
                           int answerMs)
{
    sockaddr_un address;
    const std::string message = encode(files);
    if (!makeAddress(path, address) || message.size() > maxMessageBytes)
        return false;
    // The deadline is looked at after a failed attempt, so even a connectMs of 0 makes one try.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(connectMs);
    int socket = -1;
    // the running copy may hold the lock and not yet listen
    for (;;)
    {
        // Each attempt takes a fresh socket, because one whose connect failed is not reliably
        // usable again.
        socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0)
            return false;
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
            break;
        ::close(socket);
        socket = -1;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    size_t sent = 0;
    // A stream socket may take only part of the bytes, so sending resumes at the first one not yet
    // sent.
    while (sent < message.size())
    {
        const ssize_t count = ::send(socket, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            ::close(socket);
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    ::shutdown(socket, SHUT_WR);
    // The wait for the answer has its own allowance, counted from the end of sending and not from
    // the start of connecting.
    deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerMs);
    std::string answer;
    for (;;)
    {
        // Worked out anew each round, so an answer arriving in pieces cannot stretch the total
        // wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd waiting{socket, POLLIN, 0};
        if (left <= 0 || ::poll(&waiting, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[16];
        const ssize_t count = ::read(socket, buffer, sizeof(buffer));
        // The usual way out: the listener closes right after answering, and the read returns 0.
        if (count <= 0 || answer.size() > 16)
            break;
        answer.append(buffer, static_cast<size_t>(count));
    }
    ::close(socket);
    // Silence, a cut answer such as "ok" without its newline, or extra bytes all count as not
    // taken.
    return answer == reply;
}

// The socket a second copy hands its files over: what it takes, what it
// drops whole, who may reach it and where it lives.
#include "desktop/InstanceChannel.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <string>
#include <thread>
#include <vector>

#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace swtest;

namespace {

// The first line of a message, spelled out here instead of being taken from encode, so a change of
// format made in both encode and decode still fails the cases below.
const std::string header = "scenewright-open 1\n";

// Joins names for comparison, with a bar after each: no names give "", and one empty name gives
// "|", so the two can't be confused.
std::string names(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& file : files)
        text += file + "|";
    return text;
}

/** `count` names "/n/0", "/n/1", ... each ended by NUL, after the header. */
std::string manyNames(size_t count)
{
    std::string message = header;
    // The NUL is added as a one-character string, since appending the literal "\0" would add
    // nothing.
    for (size_t i = 0; i < count; ++i)
        message += "/n/" + std::to_string(i) + std::string(1, '\0');
    return message;
}

/** Lets the toolkit's loop run until `done` holds or `ms` pass. */
template <class Condition>
bool pumpUntil(Condition done, int ms)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < ms)
    {
        // With true, a Yield made while another is running returns quietly instead of raising an
        // assertion.
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    // Asks once more, so a condition met in the last round counts even though the time has run
    // out.
    return done();
}

/** Writes `bytes` to the socket at `path` and ends the message; false when
 *  no one listens. */
bool sendRaw(const std::string& path, const std::string& bytes)
{
    // Talks to the socket directly, since the tests need to send bytes that are no proper message.
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(s);
        return false;
    }
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // The listener may close its end before everything is sent, as with a message that is too
        // long. MSG_NOSIGNAL turns that into an error return, where SIGPIPE would end the test
        // process. The loop then stops, and the result is still true because it only tells whether
        // the connection was made.
        ssize_t count = send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            break;
        sent += static_cast<size_t>(count);
    }
    // Closing the sending side gives the reader an end of stream. The format carries no length, so
    // this is what marks the end of the message.
    shutdown(s, SHUT_WR);
    close(s);
    return true;
}

} // namespace

TEST(InstanceChannel, TakesAMessageOnlyWhenItIsWholeAndNamesAbsoluteFiles)
{
    // The slash and 4095 letters make 4096 bytes, the longest name taken. The case that adds "y"
    // is one byte over.
    const std::string longest = "/" + std::string(4095, 'x');
    struct Case
    {
        std::string what;
        std::string message;
        bool taken;
        std::string files;
    };
    // Limits are tried on both sides: 4096 and 4097 bytes for a name, 64 and 65 for the number of
    // names. A refused message is expected to give no names at all, even when only its end is
    // wrong.
    const std::vector<Case> cases = {
        {"two names", header + "/a/b.osg" + std::string(1, '\0') + "/c d/\xc3\xbc.ive" + std::string(1, '\0'), true,
         "/a/b.osg|/c d/\xc3\xbc.ive|"},
        {"no names", header, true, ""},
        {"a name of 4096 bytes", header + longest + std::string(1, '\0'), true, longest + "|"},
        {"64 names", manyNames(64), true, ""},
        {"cut short", header + "/a/b.osg", false, ""},
        {"another version", "scenewright-open 2\n/a/b.osg" + std::string(1, '\0'), false, ""},
        {"no header", "/a/b.osg" + std::string(1, '\0'), false, ""},
        {"half a header", "scenewright-op", false, ""},
        {"a relative name", header + "b.osg" + std::string(1, '\0'), false, ""},
        {"an option", header + "-c" + std::string(1, '\0'), false, ""},
        {"an empty name", header + std::string(1, '\0'), false, ""},
        {"a name of 4097 bytes", header + longest + "y" + std::string(1, '\0'), false, ""},
        {"65 names", manyNames(65), false, ""},
        {"more than 64 KiB", header + "/" + std::string(64 * 1024, 'z') + std::string(1, '\0'), false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The list starts with an old entry, so decode must clear it both when it takes a message
        // and when it refuses one.
        std::vector<std::string> files = {"/left/over"};
        EXPECT_EQ(InstanceChannel::decode(c.message, files), c.taken);
        // The table leaves the names of this case empty, so its count and its first and last names
        // are checked instead.
        if (c.what == "64 names")
        {
            ASSERT_EQ(files.size(), 64u);
            EXPECT_EQ(files.front(), "/n/0");
            EXPECT_EQ(files.back(), "/n/63");
        }
        else
            EXPECT_EQ(names(files), c.files);
    }
    // what a copy sends is what the running one takes
    std::vector<std::string> back;
    ASSERT_TRUE(InstanceChannel::decode(InstanceChannel::encode({"/x/y.osg", "/z.osgb"}), back));
    EXPECT_EQ(names(back), "/x/y.osg|/z.osgb|");
}

TEST(InstanceChannel, HandsFilesToTheListenerAndSurvivesWhatIsNoMessage)
{
    const std::string dir = makeTempDir("sw-channel-");
    const std::string path = dir + "/copy.socket";
    // Declared outside the block because the listener's callback holds a reference to it, so it
    // has to outlive the channel. The block's end destroys the channel for the checks that follow.
    std::vector<std::vector<std::string>> received;
    {
        InstanceChannel channel;
        std::string reason;
        ASSERT_TRUE(channel.listen(path, [&](const std::vector<std::string>& files) { received.push_back(files); },
                                   &reason))
            << reason;
        struct stat status;
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISSOCK(status.st_mode));
        // The mask 077 keeps the permission bits of group and others, all of which must be clear.
        EXPECT_EQ(status.st_mode & 077, 0u) << "only the user may connect";

        // junk, a message too long, and one cut short reach no one
        ASSERT_TRUE(sendRaw(path, "GET / HTTP/1.0\r\n\r\n"));
        ASSERT_TRUE(sendRaw(path, header + std::string(100 * 1024, '/')));
        ASSERT_TRUE(sendRaw(path, header + "/cut/short.osg"));
        // The condition never holds, so the loop runs for the full 500 ms and the channel has time
        // to deal with all three messages.
        pumpUntil([]() { return false; }, 500);
        // The text after the check is evaluated only when it fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(received.empty()) << names(received.front());

        // then a copy's message still arrives, and the copy hears it was taken
        bool taken = false;
        // The copy sends from a thread of its own, because send waits for an answer while this
        // thread has to keep the toolkit's loop running to receive the files. The flag it sets is
        // read only after join.
        std::thread copy([&]() { taken = InstanceChannel::send(path, {"/a/b.osg", "/c.osg"}, 10000, 10000); });
        EXPECT_TRUE(pumpUntil([&]() { return !received.empty(); }, 10000));
        copy.join();
        EXPECT_TRUE(taken);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(names(received[0]), "/a/b.osg|/c.osg|");
    }
    EXPECT_FALSE(fileExists(path)) << "the socket goes with the channel";
    EXPECT_FALSE(InstanceChannel::send(path, {"/a.osg"}, 200, 200)) << "no one listens any more";
    removeTree(dir);
}

TEST(InstanceChannel, LivesInTheRuntimeFolderOnlyWhenThatIsTheUsersAlone)
{
    const std::string runtime = makeTempDir("sw-runtime-");
    const std::string uid = std::to_string(getuid());
    wxString previous;
    const bool had = wxGetEnv("XDG_RUNTIME_DIR", &previous);
    struct Case
    {
        mode_t mode;
        std::string folder;
    };
    // Any access for group or others rules the runtime folder out: 0700 keeps the socket there,
    // while 0750 and 0755 move it to the folder under /tmp named after the user id.
    const std::vector<Case> cases = {
        {0700, runtime},
        {0750, "/tmp/scenewright-" + uid},
        {0755, "/tmp/scenewright-" + uid},
    };
    wxSetEnv("XDG_RUNTIME_DIR", wxString::FromUTF8(runtime.c_str()));
    for (const Case& c : cases)
    {
        // The mode is printed in decimal when a case fails: 448 is 0700, 488 is 0750 and 493 is
        // 0755.
        SCOPED_TRACE(c.mode);
        chmod(runtime.c_str(), c.mode);
        const std::string path = InstanceChannel::socketPath("/home/someone/Scenewright");
        // The slash is part of the comparison, so a folder whose name merely begins the same way
        // doesn't match.
        EXPECT_EQ(path.substr(0, c.folder.size() + 1), c.folder + "/") << path;
        EXPECT_EQ(path, InstanceChannel::socketPath("/home/someone/Scenewright")) << "the same lock, the same socket";
        EXPECT_NE(path, InstanceChannel::socketPath("/home/other/Scenewright"));
    }
    struct stat status;
    // The last two cases chose the folder under /tmp, so it has to exist by now, as a folder open
    // to its owner alone.
    ASSERT_EQ(lstat(("/tmp/scenewright-" + uid).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    if (had)
        wxSetEnv("XDG_RUNTIME_DIR", previous);
    else
        wxUnsetEnv("XDG_RUNTIME_DIR");
    removeTree(runtime);
}

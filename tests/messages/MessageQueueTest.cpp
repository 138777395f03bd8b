// The queue between the threads that write messages and the GUI thread that
// shows them, and the stream buffer std::cout and std::cerr write into.
#include "messages/MessageQueue.h"
#include "messages/MessageStreamBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Checks a byte queue that threads fill through append() or a shared stream buffer and one reader
// empties with take(). The wake callback runs for the first write after a take, and a character
// not yet complete stays behind for a later one. This helper splits taken text for counting, and
// the final newline adds no empty line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

} // namespace

TEST(MessageQueue, WritersOnManyThreadsLoseNoLineAndMixNone)
{
    // About 67 million bytes, while 160000 lines of at most 20 bytes need 3.2 million.
    auto queue = std::make_shared<MessageQueue>(64 << 20); // nothing dropped here
    MessageStreamBuffer buffer(queue);
    const int threads = 8, perThread = 20000;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([&buffer, t]() {
            // Each thread has its own stream, so the buffer is all they share. The line is joined
            // first and written as one string.
            std::ostream out(&buffer);
            for (int i = 0; i < perThread; ++i)
                out << ("writer " + std::to_string(t) + " line " + std::to_string(i) + "\n");
        });
    std::string taken;
    std::atomic<bool> done(false);
    std::thread reader([&]() {
        while (!done)
            taken += queue->take();
    });
    for (std::thread& writer : writers)
        writer.join();
    done = true;
    reader.join();
    // Picks up what was written after the reader's last take.
    taken += queue->take();

    std::vector<std::string> all = lines(taken);
    ASSERT_EQ(all.size(), static_cast<size_t>(threads * perThread));
    std::set<std::string> unique(all.begin(), all.end());
    EXPECT_EQ(unique.size(), all.size());
    for (int t = 0; t < threads; ++t)
        EXPECT_TRUE(unique.count("writer " + std::to_string(t) + " line " + std::to_string(perThread - 1)));
}

TEST(MessageQueue, WakesOnceForEachBurstAfterATake)
{
    MessageQueue queue(1024);
    int wakes = 0;
    queue.setWake([&wakes]() { ++wakes; });
    queue.append("a", 1);
    queue.append("b", 1);
    EXPECT_EQ(wakes, 1) << "the second write finds the GUI thread already called";
    EXPECT_EQ(queue.take(), "ab");
    queue.append("c", 1);
    EXPECT_EQ(wakes, 2);
    queue.setWake(nullptr);
    queue.append("d", 1);
    EXPECT_EQ(wakes, 2) << "nobody to wake once the window is gone";
    // "c" was not taken before, so both come out together.
    EXPECT_EQ(queue.take(), "cd");
}

TEST(MessageQueue, ACharacterCutBetweenTwoWritesWaitsForItsLastByte)
{
    MessageQueue queue(1024);
    int wakes = 0;
    queue.setWake([&wakes]() { ++wakes; });
    // "é" is C3 A9 in UTF-8; "€" is E2 82 AC
    queue.append("caf\xC3", 4);
    EXPECT_EQ(queue.take(), "caf");
    queue.append("\xA9 \xE2\x82", 4);
    EXPECT_EQ(wakes, 2) << "the rest of the character wakes the GUI thread again";
    // A9 completes the held C3, while E2 82 is two bytes of three and waits.
    EXPECT_EQ(queue.take(), "\xC3\xA9 ");
    queue.append("\xAC", 1);
    EXPECT_EQ(queue.take(), "\xE2\x82\xAC");
}

TEST(MessageQueue, TextNobodyTakesKeepsOnlyTheNewestLines)
{
    // Each line has 7 bytes: two make 14, a third would make 21 and pass the limit of 20.
    MessageQueue queue(20);
    for (int i = 0; i < 10; ++i)
    {
        std::string line = "line " + std::to_string(i) + "\n";
        queue.append(line.data(), line.size());
    }
    EXPECT_EQ(queue.take(), "line 8\nline 9\n");
}

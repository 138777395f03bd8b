#pragma once

#include <string>

class Scenewright;

namespace swtest {

/** One main frame of the program, built inside the test process with its own
 *  configuration file in a temporary folder; shared by the tests of a suite
 *  (the managers it registers with are singletons of the process). */
class FrameFixture
{
public:
    /** Builds the frame on first use and processes `arguments`. */
    static Scenewright* frame();
    /** Destroys the frame (end of the suite). */
    static void tearDown();
    /** The folder of the configuration and of scratch files. */
    static const std::string& dir();

    /** Lets the toolkit handle pending events for about `ms` milliseconds. */
    static void pump(int ms = 50);
};

} // namespace swtest

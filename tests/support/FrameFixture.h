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
    /** Lets the toolkit handle everything sent to it until now, and no
     *  longer: the X events of input already given (a round trip to the
     *  server brings in every event it sent before), the events posted, what
     *  their handlers post in turn, and the idle time's work. Before a check
     *  that something did not happen, it proves the input was handled. False
     *  when that does not end within `timeoutMs`. */
    static bool settle(int timeoutMs = 5000);
};

} // namespace swtest

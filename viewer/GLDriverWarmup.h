#pragma once

/** Loads the display's GL driver on a thread of its own while the toolkit
 *  starts. The driver is the largest library the program maps (a software
 *  driver brings a whole compiler with it) and is loaded only when the
 *  first GL window asks for it, on the GUI thread, after the toolkit's
 *  start: loaded meanwhile on the other core, it is there when the viewer
 *  window asks. The thread asks the display's GLX for its extensions on a
 *  connection of its own, which loads the driver for that display, and
 *  keeps the connection until stop(), so that the driver stays loaded
 *  until the program's own GL window holds it too. Nothing is drawn and
 *  nothing is reported: a display without GLX only costs the thread. */
class GLDriverWarmup
{
public:
    /** Starts the thread, once; nothing without $DISPLAY. */
    static void start();
    /** Waits for the thread and closes its connection: once the program's
     *  first GL context exists, or at the end of the run. */
    static void stop();
};

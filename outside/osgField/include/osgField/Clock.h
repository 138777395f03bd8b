#pragma once

namespace osgField {

/** Time that runs at a speed of its own and can be paused and reset, fed
 *  with the times of successive frames. Time going backwards (a new viewer
 *  starting its clock again) is not followed. */
struct Clock
{
    explicit Clock(bool startAtZero) : startAtZero(startAtZero) {}

    void advance(double time)
    {
        if (!started)
        {
            started = true;
            last = time;
            value = startAtZero ? 0.0 : time;
            return;
        }
        const double step = time - last;
        last = time;
        if (step > 0.0 && !paused)
            value += step * speed;
    }

    /** Back to 0; the next time fed only starts the clock again. */
    void reset()
    {
        value = 0.0;
        startAtZero = true;
        started = false;
    }

    double speed = 1.0;
    bool paused = false;
    bool startAtZero;
    bool started = false;
    double last = 0.0;
    double value = 0.0;
};

} // namespace osgField

#pragma once

#include <osgField/Clock.h>
#include <osgField/Field.h>

namespace osgField {

/** The global time, set from the frame time on every update: seconds since
 *  the viewer started while its speed is 1 and it was never paused or
 *  reset. It takes no input; chains that animate start from it. */
class ElapsedTime : public Field
{
public:
    ElapsedTime();
    ElapsedTime(const ElapsedTime& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, ElapsedTime);

    double getValue() const { return _clock.value; }
    double getSpeed() const { return _clock.speed; }
    void setSpeed(double speed) { _clock.speed = speed; }
    bool getPaused() const { return _clock.paused; }
    void setPaused(bool paused) { _clock.paused = paused; }
    /** Always false; setting it true starts the time again from 0. */
    bool getReset() const { return false; }
    void setReset(bool reset)
    {
        if (reset)
            _clock.reset();
    }

    void update(double time) override { _clock.advance(time); }

protected:
    ~ElapsedTime() override;

private:
    Clock _clock;
};

} // namespace osgField

#pragma once

#include <osgField/Clock.h>
#include <osgField/TypedField.h>

namespace osgField {

/** A time of its own driven by an input time (the global time): 0 at the
 *  first update, then advancing by the input's steps times the speed;
 *  paused, it stands still; reset, it starts again from 0. */
class LocalTime : public FilterField<LocalTime, double, double>
{
public:
    LocalTime() = default;
    LocalTime(const LocalTime& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, LocalTime);

    double getSpeed() const { return _clock.speed; }
    void setSpeed(double speed) { _clock.speed = speed; }
    bool getPaused() const { return _clock.paused; }
    void setPaused(bool paused) { _clock.paused = paused; }
    bool getReset() const { return false; }
    void setReset(bool reset)
    {
        if (reset)
            _clock.reset();
    }

    double compute(double time) const
    {
        _clock.advance(time);
        return _clock.value;
    }

protected:
    ~LocalTime() override = default;

private:
    mutable Clock _clock{true};
};

/** A time sensor: a time in seconds to the fraction 0..1 of a cycle of
 *  CycleInterval seconds starting at StartTime. Looping, the fraction
 *  starts again at 0 after each cycle; once, it stays at 1 after the
 *  first. Before the start, and with an interval not above 0, it is 0. */
class CycleField : public FilterField<CycleField, double, double>
{
public:
    CycleField() = default;
    CycleField(const CycleField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, CycleField);

    double getCycleInterval() const { return _interval; }
    void setCycleInterval(double interval) { _interval = interval; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    double getStartTime() const { return _start; }
    void setStartTime(double start) { _start = start; }

    double compute(double time) const;

protected:
    ~CycleField() override = default;

private:
    double _interval = 1.0;
    bool _loop = true;
    double _start = 0.0;
};

/** An integer counter for switches and sequences: from a time in seconds,
 *  First, then one more every Interval seconds up to Last; looping, it
 *  starts again at First, else it stays at Last. With Last below First, or
 *  an interval not above 0, it is First. */
class CounterField : public FilterField<CounterField, double, int>
{
public:
    CounterField() = default;
    CounterField(const CounterField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, CounterField);

    double getInterval() const { return _interval; }
    void setInterval(double interval) { _interval = interval; }
    int getFirst() const { return _first; }
    void setFirst(int first) { _first = first; }
    int getLast() const { return _last; }
    void setLast(int last) { _last = last; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    int compute(double time) const;

protected:
    ~CounterField() override = default;

private:
    double _interval = 1.0;
    int _first = 0;
    int _last = 9;
    bool _loop = true;
};

} // namespace osgField

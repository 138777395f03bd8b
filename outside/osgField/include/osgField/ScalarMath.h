/*
 * Small arithmetic filters on one double, giving a double or, for the threshold, a bool.
 * FilterField fetches the operand, calls the class's compute directly and stores what it returns,
 * so compute needs no knowledge of inputs or connections. It depends only on x and the settings,
 * with nothing kept between updates. A setter just stores its setting, which shows in the value at
 * the next update. The copy constructors must list every setting, or a clone would fall back to
 * the defaults.
 */
#pragma once

#include <osgField/TypedField.h>

#include <algorithm>
#include <cmath>

namespace osgField {

/** x * Scale + Offset. */
class ScaleOffsetField : public FilterField<ScaleOffsetField, double, double>
{
public:
    ScaleOffsetField() = default;
    ScaleOffsetField(const ScaleOffsetField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _scale(other._scale), _offset(other._offset)
    {
    }
    META_Object(osgField, ScaleOffsetField);

    double getScale() const { return _scale; }
    void setScale(double scale) { _scale = scale; }
    double getOffset() const { return _offset; }
    void setOffset(double offset) { _offset = offset; }

    // Scales before offsetting: with Scale 2 and Offset 1, an x of 3 gives 7.
    double compute(double x) const { return x * _scale + _offset; }

protected:
    ~ScaleOffsetField() override = default;

private:
    // The defaults, 1 and 0, pass x through unchanged.
    double _scale = 1.0;
    double _offset = 0.0;
};

/** x held between Min and Max (Min wins when they cross). */
class ClampField : public FilterField<ClampField, double, double>
{
public:
    ClampField() = default;
    ClampField(const ClampField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _min(other._min), _max(other._max)
    {
    }
    META_Object(osgField, ClampField);

    double getMin() const { return _min; }
    void setMin(double min) { _min = min; }
    double getMax() const { return _max; }
    void setMax(double max) { _max = max; }

    // Min is applied last: with Min 5 and Max 2, an x of 3 becomes 2 and then 5. A NaN fails both
    // comparisons and comes out as Min.
    double compute(double x) const { return std::max(_min, std::min(x, _max)); }

protected:
    ~ClampField() override = default;

private:
    double _min = 0.0;
    double _max = 1.0;
};

/** 0 below Edge, 1 from Edge on. */
class StepField : public FilterField<StepField, double, double>
{
public:
    StepField() = default;
    StepField(const StepField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _edge(other._edge)
    {
    }
    META_Object(osgField, StepField);

    double getEdge() const { return _edge; }
    void setEdge(double edge) { _edge = edge; }

    // A NaN is not below Edge, so it gives 1.
    double compute(double x) const { return x < _edge ? 0.0 : 1.0; }

protected:
    ~StepField() override = default;

private:
    double _edge = 0.0;
};

/** true from Threshold on, false below (the other way round when Invert). */
class ThresholdField : public FilterField<ThresholdField, double, bool>
{
public:
    ThresholdField() = default;
    ThresholdField(const ThresholdField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _threshold(other._threshold), _invert(other._invert)
    {
    }
    META_Object(osgField, ThresholdField);

    double getThreshold() const { return _threshold; }
    void setThreshold(double threshold) { _threshold = threshold; }
    bool getInvert() const { return _invert; }
    void setInvert(bool invert) { _invert = invert; }

    // Comparing with _invert flips the answer only when it is set: at x 0.5 and Threshold 0.5 the
    // result is true, or false inverted.
    bool compute(double x) const { return (x >= _threshold) != _invert; }

protected:
    ~ThresholdField() override = default;

private:
    double _threshold = 0.5;
    bool _invert = false;
};

/** x wrapped into 0 (included) to |Period| (excluded); x itself for a
 *  period of 0. */
class ModuloField : public FilterField<ModuloField, double, double>
{
public:
    ModuloField() = default;
    ModuloField(const ModuloField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _period(other._period)
    {
    }
    META_Object(osgField, ModuloField);

    double getPeriod() const { return _period; }
    void setPeriod(double period) { _period = period; }

    double compute(double x) const
    {
        // Only the size of the period counts: -3 wraps like 3.
        const double period = std::fabs(_period);
        // fmod by 0 would give NaN, so such a period, like an infinite or NaN one, leaves x as it
        // is.
        if (period == 0.0 || !std::isfinite(period))
            return x;
        // fmod keeps the sign of x: for x -1 and period 3 it gives -1, which the next step lifts
        // to 2.
        double wrapped = std::fmod(x, period);
        if (wrapped < 0.0)
            wrapped += period;
        // fmod of a value just below a multiple can round up to the period itself
        return wrapped >= period ? 0.0 : wrapped;
    }

protected:
    ~ModuloField() override = default;

private:
    double _period = 1.0;
};

} // namespace osgField

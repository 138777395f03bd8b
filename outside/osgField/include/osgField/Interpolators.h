#pragma once

#include <osgField/FieldAllocator.h>
#include <osgField/NumberList.h>
#include <osgField/TypedField.h>

#include <string>
#include <vector>

namespace osgField {

/** A value from a fraction (usually of a cycle) over keys and key values,
 *  as the time sensors of VRML drive their interpolators: below the first
 *  key the first value, above the last key the last value, between two
 *  keys the straight blend (a rotation turns the shortest way, at an even
 *  speed). Keys are numbers that must not decrease; key values are numbers
 *  too, taken as many at a time as a value has components (a rotation
 *  takes four: an axis and an angle in radians). Blanks, commas and
 *  semicolons separate numbers alike: "0 0 0; 0 0 2" are two positions.
 *  Keys and key values that do not fit each other leave the value at its
 *  default and say why in Error. */
template<class Derived, class Out>
class InterpolatorField : public FilterField<Derived, double, Out>
{
public:
    const std::string& getKeys() const { return _keysText; }
    void setKeys(const std::string& keys)
    {
        _keysText = keys;
        parse();
    }
    const std::string& getKeyValues() const { return _valuesText; }
    void setKeyValues(const std::string& values)
    {
        _valuesText = values;
        parse();
    }
    const std::string& getError() const { return _error; }

    unsigned int getNumKeys() const { return static_cast<unsigned int>(_keys.size()); }

    Out compute(double fraction) const
    {
        // keys and values that do not fit each other leave no keys
        if (_keys.empty())
            return Out();
        if (!(fraction > _keys.front().key))
            return _keys.front().value;
        if (fraction >= _keys.back().key)
            return _keys.back().value;
        // the first key above the fraction (the last key is); the one before
        // is at or below it. A few keys are fewest steps one after another.
        std::size_t high = 1;
        std::size_t count = _keys.size() - 1;
        if (count <= 8)
        {
            while (_keys[high].key <= fraction)
                ++high;
            count = 0;
        }
        while (count > 0)
        {
            const std::size_t half = count / 2;
            if (_keys[high + half].key <= fraction)
            {
                high += half + 1;
                count -= half + 1;
            }
            else
                count = half;
        }
        const Key& low = _keys[high - 1];
        const double span = _keys[high].key - low.key;
        const double s = span > 0.0 ? (fraction - low.key) / span : 1.0;
        return Derived::blend(low.value, _keys[high].value, s);
    }

protected:
    InterpolatorField() = default;
    InterpolatorField(const InterpolatorField& other, const osg::CopyOp& copyop)
        : FilterField<Derived, double, Out>(other, copyop), _keys(other._keys), _keysText(other._keysText),
          _valuesText(other._valuesText), _error(other._error)
    {
    }

private:
    void parse()
    {
        std::vector<double> keys, numbers;
        _keys.clear();
        _error.clear();
        if (!readNumberList(_keysText, keys))
            _error = "Keys: not a list of numbers";
        else if (!readNumberList(_valuesText, numbers))
            _error = "KeyValues: not a list of numbers";
        else if (numbers.size() % Derived::numComponents != 0)
            _error = "KeyValues: " + std::to_string(numbers.size()) + " numbers are not values of " +
                     std::to_string(Derived::numComponents);
        else if (keys.size() != numbers.size() / Derived::numComponents)
            _error = std::to_string(keys.size()) + " keys but " +
                     std::to_string(numbers.size() / Derived::numComponents) + " key values";
        else
            for (std::size_t i = 1; i < keys.size(); ++i)
                if (keys[i] < keys[i - 1])
                    _error = "Keys: the keys must not decrease";
        if (!_error.empty())
            return;
        _keys.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            _keys.push_back(Key{keys[i], Derived::makeValue(&numbers[i * Derived::numComponents])});
    }

    /** A key with its value: the search and the blend read one block. */
    struct Key
    {
        double key;
        Out value;
    };

    /** First: it lies on the cache line of what Field's update reads. */
    std::vector<Key, FieldAllocator<Key>> _keys;
    std::string _keysText;
    std::string _valuesText;
    std::string _error;
};

class ScalarInterpolator : public InterpolatorField<ScalarInterpolator, double>
{
public:
    ScalarInterpolator() = default;
    ScalarInterpolator(const ScalarInterpolator& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : InterpolatorField(other, copyop)
    {
    }
    META_Object(osgField, ScalarInterpolator);

    static const unsigned int numComponents = 1;
    static double makeValue(const double* n) { return n[0]; }
    static double blend(double a, double b, double s) { return a + (b - a) * s; }

protected:
    ~ScalarInterpolator() override = default;
};

class Vec3Interpolator : public InterpolatorField<Vec3Interpolator, osg::Vec3f>
{
public:
    Vec3Interpolator() = default;
    Vec3Interpolator(const Vec3Interpolator& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : InterpolatorField(other, copyop)
    {
    }
    META_Object(osgField, Vec3Interpolator);

    static const unsigned int numComponents = 3;
    static osg::Vec3f makeValue(const double* n)
    {
        return osg::Vec3f(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    }
    static osg::Vec3f blend(const osg::Vec3f& a, const osg::Vec3f& b, double s)
    {
        return a + (b - a) * static_cast<float>(s);
    }

protected:
    ~Vec3Interpolator() override = default;
};

class Vec4Interpolator : public InterpolatorField<Vec4Interpolator, osg::Vec4f>
{
public:
    Vec4Interpolator() = default;
    Vec4Interpolator(const Vec4Interpolator& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : InterpolatorField(other, copyop)
    {
    }
    META_Object(osgField, Vec4Interpolator);

    static const unsigned int numComponents = 4;
    static osg::Vec4f makeValue(const double* n)
    {
        return osg::Vec4f(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                          static_cast<float>(n[3]));
    }
    static osg::Vec4f blend(const osg::Vec4f& a, const osg::Vec4f& b, double s)
    {
        return a + (b - a) * static_cast<float>(s);
    }

protected:
    ~Vec4Interpolator() override = default;
};

class RotationInterpolator : public InterpolatorField<RotationInterpolator, osg::Quat>
{
public:
    RotationInterpolator() = default;
    RotationInterpolator(const RotationInterpolator& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : InterpolatorField(other, copyop)
    {
    }
    META_Object(osgField, RotationInterpolator);

    static const unsigned int numComponents = 4;
    /** Axis x, y, z and the angle in radians; a zero axis is no rotation. */
    static osg::Quat makeValue(const double* n)
    {
        osg::Vec3d axis(n[0], n[1], n[2]);
        if (axis.length2() == 0.0)
            return osg::Quat();
        return osg::Quat(n[3], axis);
    }
    static osg::Quat blend(const osg::Quat& a, const osg::Quat& b, double s)
    {
        osg::Quat q;
        q.slerp(s, a, b);
        return q;
    }

protected:
    ~RotationInterpolator() override = default;
};

} // namespace osgField

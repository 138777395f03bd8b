/*
 * Converts reflected values between atomic and enum types and tells by a trial conversion whether
 * one named type can become another. An empty value stands for failure throughout, so reflection's
 * conversion errors do not reach the caller. The answers are cached by name pair for the life of
 * the program.
 */
#include <osgField/ValueConversion.h>

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/Reflection.h>

#include <map>
#include <mutex>
#include <utility>

using osgIntrospection::Reflection;
using osgIntrospection::Type;
using osgIntrospection::Value;

namespace osgField {

namespace {

bool isPlain(const Type& type)
{
    return type.isAtomic() || type.isEnum();
}

} // namespace

Value convertValue(const Value& value, const Type& type)
{
    if (value.isEmpty() || !isPlain(type))
        return Value();
    try
    {
        return Reflection::convert(value, type);
    }
    catch (const osgIntrospection::Exception&)
    {
    }
    // the layer turns integers into anything numeric, but floating point only
    // into floating point: go through a truncated integer
    long long integer = 0;
    // For 3.7 to an integer type the first attempt throws, toInteger fails and toFloating
    // succeeds, so 3 is converted instead.
    double floating = 0.0;
    if (!value.toInteger(integer) && value.toFloating(floating))
    {
        try
        {
            return Reflection::convert(Value(static_cast<long long>(floating)), type);
        }
        catch (const osgIntrospection::Exception&)
        {
        }
    }
    return Value();
}

// Supplies a value to try conversions with; a type that is neither atomic nor an enum, or cannot
// be created, gives an empty one.
Value sampleValue(const Type& type)
{
    if (type.isEnum())
        return Value::withType(Value(0), type);
    if (!type.isAtomic())
        return Value();
    try
    {
        return type.createInstance();
    }
    catch (const osgIntrospection::Exception&)
    {
        return Value();
    }
}

bool canConvert(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty())
        return false;
    if (from == to)
        return true;
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, bool> known;
    const auto key = std::make_pair(from, to);
    {
        // The lock is released before the conversion, so two threads may both work out a new pair;
        // they store the same key.
        std::lock_guard<std::mutex> lock(mutex);
        auto found = known.find(key);
        if (found != known.end())
            return found->second;
    }
    const Type& target = Reflection::getType(to);
    // Two names for one type are convertible without a trial, even if the type is not atomic.
    const bool result = &Reflection::getType(from) == &target ||
                        !convertValue(sampleValue(Reflection::getType(from)), target).isEmpty();
    std::lock_guard<std::mutex> lock(mutex);
    known[key] = result;
    return result;
}

} // namespace osgField

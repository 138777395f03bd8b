#pragma once

#include <osgIntrospection/Type.h>
#include <osgIntrospection/Value.h>

#include <string>

namespace osgField {

/** `value` as a value of `type`, or an empty value when it does not convert;
 *  never throws. The reflection layer's conversions (integer widths, bool,
 *  enumerations, integers to floating point, vector precisions, matrices,
 *  std::string to osgText::String, ...) plus floating point to integers,
 *  booleans and enumerations, truncated toward zero, which a chain needs
 *  (a sine driving an int) and the layer leaves out. */
osgIntrospection::Value convertValue(const osgIntrospection::Value& value, const osgIntrospection::Type& type);

/** A value of the plain type `type` to test conversions with: its default
 *  value, or 0 standing for an enumeration. Empty for classes, pointers and
 *  undefined types. */
osgIntrospection::Value sampleValue(const osgIntrospection::Type& type);

/** Whether values of the type named `from` convert to the type named `to`
 *  (both plain types or enumerations). Answers are remembered: conversions
 *  depend on the types only. */
bool canConvert(const std::string& from, const std::string& to);

} // namespace osgField

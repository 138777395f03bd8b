#pragma once

namespace osgIntrospection {
namespace detail {

/** The steps of Reflection::initialize, in this order. */

/** Built-in and OSG value types, their names, aliases and conversions. */
void declareValueTypes();
/** Every class osgDB's object wrappers describe, from the serializer plugins. */
void declareSerializerTypes();
/** Links the C++ classes whose names differ from their wrappers' (typedef'd
 *  templates, nested classes) to those wrappers' classes; part of the step above. */
void linkOsgTypeInfos();
/** What the serializers hide behind custom code, declared by hand. */
void declareOsgProperties();

} // namespace detail
} // namespace osgIntrospection

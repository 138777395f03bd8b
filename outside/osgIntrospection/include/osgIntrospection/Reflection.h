#pragma once

namespace osgIntrospection {

/** The registry of reflected types. */
class Reflection
{
public:
    /** Load the descriptions of every class osgDB's serializers know. */
    static void initialize();
};

} // namespace osgIntrospection

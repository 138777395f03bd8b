#include <osgIntrospection/Reflection.h>

namespace osgIntrospection {

void Reflection::initialize() {}

} // namespace osgIntrospection

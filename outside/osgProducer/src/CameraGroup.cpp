/*
 * Defines the group's constructor and destructor out of line, both with default behaviour.
 */
#include <osgProducer/CameraGroup.h>

namespace osgProducer {

CameraGroup::CameraGroup() = default;
CameraGroup::~CameraGroup() = default;

} // namespace osgProducer

#pragma once

#include <osg/Quat>
#include <osg/Vec3d>

#include <string>

namespace zel {

/** A named camera placement. Each part carries a use flag: a viewpoint that
 *  does not use its rotation, say, moves the camera but keeps its heading. */
class Viewpoint
{
public:
    Viewpoint() = default;

    std::string name;
    /** The camera's eye point (world coordinates). */
    osg::Vec3d position;
    bool usePosition = true;
    /** The camera's orientation (world coordinates). */
    osg::Quat rotation;
    bool useRotation = true;
    /** Distance from the eye to the point the camera looks at. */
    double distance = 1.0;
    bool useDistance = true;

    bool operator==(const Viewpoint& other) const
    {
        return name == other.name && position == other.position && usePosition == other.usePosition &&
               rotation == other.rotation && useRotation == other.useRotation &&
               distance == other.distance && useDistance == other.useDistance;
    }
    bool operator!=(const Viewpoint& other) const { return !(*this == other); }
};

} // namespace zel

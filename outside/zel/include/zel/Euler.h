#pragma once

#include <osg/Quat>
#include <osg/Vec3>

namespace zel {

/** Heading, pitch and roll of a rotation in OSG's Z-up world: heading turns
 *  about Z (positive turns X toward Y), pitch about the turned X, roll about the
 *  turned-and-pitched Y; the rotation is roll, then pitch, then heading.
 *  With `radians` false the angles are degrees; with true, radians.
 *  eulerToQuat(quatToEuler(q, f), f) is q (up to sign) for every q, and
 *  quatToEuler(eulerToQuat(a, f), f) is a for pitch within (-90, 90). */
osg::Quat eulerToQuat(const osg::Vec3& hpr, bool radians);
osg::Vec3 quatToEuler(const osg::Quat& rotation, bool radians);

} // namespace zel

#pragma once

#include <osg/Quat>
#include <osg/Vec3>

namespace zel {

/** Heading, pitch and roll (x, y, z of the vector) of a rotation in OSG's
 *  Z-up world: heading turns about Z (positive turns X toward Y), pitch about
 *  the turned X axis, roll about the turned-and-pitched Y axis; as rotations
 *  about the fixed world axes that is roll about Y, then pitch about X, then
 *  heading about Z. With `radians` false the angles are degrees; with true,
 *  radians.
 *
 *  quatToEuler gives heading and roll in (-180, 180] and pitch in
 *  [-90, 90]; at a pitch of exactly +-90 the roll is folded into the heading
 *  and reads 0. Each is the inverse of the other: eulerToQuat(quatToEuler(q))
 *  is the rotation q (the quaternion or its negative) for every unit q, and
 *  quatToEuler(eulerToQuat(a)) is a for angles in those ranges with the
 *  pitch strictly between -90 and 90. */
osg::Quat eulerToQuat(const osg::Vec3& hpr, bool radians);
osg::Vec3 quatToEuler(const osg::Quat& rotation, bool radians);

} // namespace zel

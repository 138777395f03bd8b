#include <zel/Euler.h>

#include <osg/Math>
#include <osg/Matrixd>

#include <cmath>

namespace zel {

osg::Quat eulerToQuat(const osg::Vec3& hpr, bool radians)
{
    double h = radians ? hpr.x() : osg::DegreesToRadians(static_cast<double>(hpr.x()));
    double p = radians ? hpr.y() : osg::DegreesToRadians(static_cast<double>(hpr.y()));
    double r = radians ? hpr.z() : osg::DegreesToRadians(static_cast<double>(hpr.z()));
    // OSG's q1 * q2 turns by q1 first: roll, then pitch, then heading
    return osg::Quat(r, osg::Vec3d(0.0, 1.0, 0.0)) * osg::Quat(p, osg::Vec3d(1.0, 0.0, 0.0)) *
           osg::Quat(h, osg::Vec3d(0.0, 0.0, 1.0));
}

osg::Vec3 quatToEuler(const osg::Quat& rotation, bool radians)
{
    // M = Ry(r) * Rx(p) * Rz(h) for row vectors:
    //   row 0 = ( cr ch - sr sp sh,  cr sh + sr sp ch,  -sr cp )
    //   row 1 = ( -cp sh,            cp ch,              sp    )
    //   row 2 = ( sr ch + cr sp sh,  sr sh - cr sp ch,   cr cp )
    osg::Matrixd m(rotation);
    double sinPitch = osg::clampBetween(m(1, 2), -1.0, 1.0);
    double p = std::asin(sinPitch);
    double h, r;
    if (std::fabs(sinPitch) < 1.0 - 1e-12)
    {
        h = std::atan2(-m(1, 0), m(1, 1));
        r = std::atan2(-m(0, 2), m(2, 2));
    }
    else
    {
        // gimbal lock: heading and roll turn about the same axis
        h = std::atan2(m(0, 1), m(0, 0));
        r = 0.0;
    }
    if (!radians)
    {
        h = osg::RadiansToDegrees(h);
        p = osg::RadiansToDegrees(p);
        r = osg::RadiansToDegrees(r);
    }
    return osg::Vec3(static_cast<float>(h), static_cast<float>(p), static_cast<float>(r));
}

} // namespace zel

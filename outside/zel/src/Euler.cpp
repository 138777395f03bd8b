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
    // roll about Y, then pitch about X, then heading about Z (row vectors: left to right)
    return osg::Quat(r, osg::Vec3d(0.0, 1.0, 0.0)) * osg::Quat(p, osg::Vec3d(1.0, 0.0, 0.0)) *
           osg::Quat(h, osg::Vec3d(0.0, 0.0, 1.0));
}

osg::Vec3 quatToEuler(const osg::Quat& rotation, bool radians)
{
    // M = Ry(r) * Rx(p) * Rz(h) for row vectors; read the angles back from it
    osg::Matrixd m(rotation);
    double sinPitch = osg::clampBetween(m(2, 1), -1.0, 1.0);
    double p = std::asin(sinPitch);
    double h, r;
    if (std::fabs(sinPitch) < 0.9999999)
    {
        h = std::atan2(-m(0, 1), m(1, 1));
        r = std::atan2(-m(2, 0), m(2, 2));
    }
    else
    {
        // gimbal lock: put everything into the heading
        h = std::atan2(m(1, 0), m(0, 0));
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

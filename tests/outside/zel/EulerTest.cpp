/*
 * Pins down the conversion between heading, pitch, roll and quaternions: the axis and sense of
 * each angle, the order they combine in, and that the two functions undo each other. The first
 * tests turn unit vectors and look where they land. The later ones convert there and back,
 * comparing angles where these are unique and whole rotations where they may not be.
 */
#include <zel/Euler.h>

#include <gtest/gtest.h>

#include <osg/Matrixd>

namespace {

bool sameRotation(const osg::Quat& a, const osg::Quat& b)
{
    double dot = a.x() * b.x() + a.y() * b.y() + a.z() * b.z() + a.w() * b.w();
    return std::fabs(std::fabs(dot) - 1.0) < 1e-6;
}

TEST(Euler, AxesAndUnitAreAsDocumented)
{
    // heading turns X toward Y about Z
    osg::Vec3d x = osg::Vec3d(1, 0, 0) * osg::Matrixd::rotate(zel::eulerToQuat(osg::Vec3(90, 0, 0), false));
    EXPECT_NEAR((x - osg::Vec3d(0, 1, 0)).length(), 0.0, 1e-6);
    // pitch raises Y toward Z about X
    osg::Vec3d y = osg::Vec3d(0, 1, 0) * osg::Matrixd::rotate(zel::eulerToQuat(osg::Vec3(0, 90, 0), false));
    EXPECT_NEAR((y - osg::Vec3d(0, 0, 1)).length(), 0.0, 1e-6);
    // roll turns Z toward X about Y
    osg::Vec3d z = osg::Vec3d(0, 0, 1) * osg::Matrixd::rotate(zel::eulerToQuat(osg::Vec3(0, 0, 90), false));
    EXPECT_NEAR((z - osg::Vec3d(1, 0, 0)).length(), 0.0, 1e-6);
    // radians with the flag on
    EXPECT_TRUE(sameRotation(zel::eulerToQuat(osg::Vec3(osg::PI_2, 0, 0), true),
                             zel::eulerToQuat(osg::Vec3(90, 0, 0), false)));
}

TEST(Euler, HeadingPitchRollAreIntrinsicInThatOrder)
{
    // heading 90 then pitch 45 about the turned X (now world Y): the nose,
    // first turned to -X, rises toward +Z
    osg::Quat q = zel::eulerToQuat(osg::Vec3(90, 45, 0), false);
    osg::Vec3d nose = osg::Vec3d(0, 1, 0) * osg::Matrixd::rotate(q);
    // Pitching about the fixed world X would leave the nose at (-1, 0, 0), so this vector tells
    // the two orders apart.
    EXPECT_NEAR((nose - osg::Vec3d(-std::sqrt(0.5), 0, std::sqrt(0.5))).length(), 0.0, 1e-6);
}

TEST(Euler, EachIsTheInverseOfTheOther)
{
    const float angles[] = {-179.0f, -135.0f, -90.0f, -45.0f, -10.0f, 0.0f, 10.0f, 45.0f, 90.0f, 135.0f, 180.0f};
    // The pitches stop at 89 because at 90 heading and roll turn about the same line, and many
    // pairs give one rotation.
    const float pitches[] = {-89.0f, -60.0f, -30.0f, 0.0f, 30.0f, 60.0f, 89.0f};
    for (float h : angles)
        for (float p : pitches)
            for (float r : angles)
            {
                osg::Vec3 hpr(h, p, r);
                osg::Vec3 back = zel::quatToEuler(zel::eulerToQuat(hpr, false), false);
                // -180 and 180 are one heading
                auto same = [](float a, float b) {
                    // Measures the short way round: angles 359.9995 apart give 0.0005 and pass,
                    // and -180 against 180 gives 0.
                    float d = std::fmod(std::fabs(a - b), 360.0f);
                    return std::min(d, 360.0f - d) < 1e-3f;
                };
                EXPECT_TRUE(same(back.x(), h) && std::fabs(back.y() - p) < 1e-3f && same(back.z(), r))
                    << h << " " << p << " " << r << " -> " << back.x() << " " << back.y() << " " << back.z();
            }
}

TEST(Euler, QuaternionsSurviveTheRoundTripIncludingGimbalLock)
{
    std::vector<osg::Quat> rotations = {
        osg::Quat(),
        osg::Quat(0.3, osg::Vec3d(1, 2, 3)),
        osg::Quat(2.5, osg::Vec3d(-1, 0.2, 0.1)),
        osg::Quat(osg::PI, osg::Vec3d(0, 0, 1)),
        zel::eulerToQuat(osg::Vec3(30, 90, 20), false),  // straight up
        zel::eulerToQuat(osg::Vec3(-70, -90, 45), false), // straight down
    };
    for (const osg::Quat& q : rotations)
    {
        // Rotations are compared here, not angles: at a pitch of 90 or -90 another heading and
        // roll may come back for the same attitude.
        osg::Quat back = zel::eulerToQuat(zel::quatToEuler(q, true), true);
        EXPECT_TRUE(sameRotation(q, back)) << q.x() << " " << q.y() << " " << q.z() << " " << q.w();
    }
}

} // namespace

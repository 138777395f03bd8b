/*
 * Drives an animation path manipulator without a viewer or a real clock: the tests hand it times
 * and check the path time, the play state and the camera position that follow. The path they share
 * covers 10 units in 2 s, so x is five times the path time. After play() the first advance() only
 * sets the reference time, and later calls add what has passed since.
 */
#include <zel/AnimationPathCtrlManip.h>

#include <gtest/gtest.h>

namespace {

/** Two keys: at 0 s the camera is at (0, 0, 0), at 2 s at (10, 0, 0). */
osg::ref_ptr<osg::AnimationPath> twoKeys()
{
    osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
    // The keys lie at 5 and 7, so path time counts from the first key: time 1 means key time 6,
    // halfway, where x is 5.
    path->insert(5.0, osg::AnimationPath::ControlPoint(osg::Vec3d(0.0, 0.0, 0.0)));
    path->insert(7.0, osg::AnimationPath::ControlPoint(osg::Vec3d(10.0, 0.0, 0.0)));
    return path;
}

double cameraX(const zel::AnimationPathCtrlManip& manip)
{
    return manip.getMatrix().getTrans().x();
}

TEST(AnimationPathCtrlManip, ScrubbingPutsTheCameraOnThePath)
{
    osg::ref_ptr<zel::AnimationPathCtrlManip> manip = new zel::AnimationPathCtrlManip;
    EXPECT_DOUBLE_EQ(manip->getTimeLength(), 0.0);
    manip->setAnimationPath(twoKeys().get());
    EXPECT_DOUBLE_EQ(manip->getTimeLength(), 2.0);
    manip->setTime(1.0);
    EXPECT_DOUBLE_EQ(manip->getTime(), 1.0);
    EXPECT_NEAR(cameraX(*manip), 5.0, 1e-9);
    manip->setTime(50.0); // clamped to the path
    EXPECT_DOUBLE_EQ(manip->getTime(), 2.0);
    manip->stop();
    EXPECT_DOUBLE_EQ(manip->getTime(), 0.0);
    EXPECT_NEAR(cameraX(*manip), 0.0, 1e-9);
    EXPECT_STREQ(manip->className(), "AnimationPathCtrlManip");
}

// `elapsed` is clock time after the first advance(), `time` the path time expected by then.
struct PlayCase
{
    int loopMode;
    double scale;
    double elapsed;
    double time;
    bool playing;
};

class AnimationPathPlay : public ::testing::TestWithParam<PlayCase>
{
};

TEST_P(AnimationPathPlay, TimeRunsByScaleAndLoopMode)
{
    const PlayCase& c = GetParam();
    osg::ref_ptr<zel::AnimationPathCtrlManip> manip = new zel::AnimationPathCtrlManip;
    manip->setAnimationPath(twoKeys().get());
    manip->setLoopMode(c.loopMode);
    manip->setTimeScale(c.scale);
    manip->play();
    manip->advance(100.0);
    // Adding up 0.1 rounds, and the sum may land a hair above `elapsed`; the slack keeps the last
    // step from being dropped.
    for (double t = 0.1; t <= c.elapsed + 1e-9; t += 0.1)
        manip->advance(100.0 + t);
    EXPECT_NEAR(manip->getTime(), c.time, 1e-6);
    EXPECT_EQ(manip->isPlaying(), c.playing);
    EXPECT_NEAR(cameraX(*manip), c.time * 5.0, 1e-6);
}

// After 2.5 s on the 2 s path LOOP has started over and stands at 0.5, while SWING has turned back
// from 2 to 1.5. NO_LOOPING stays at the end and stops playing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationPathPlay,
    ::testing::Values(PlayCase{osg::AnimationPath::LOOP, 1.0, 0.5, 0.5, true},
                      PlayCase{osg::AnimationPath::LOOP, 2.0, 0.5, 1.0, true},
                      PlayCase{osg::AnimationPath::LOOP, 1.0, 2.5, 0.5, true},
                      PlayCase{osg::AnimationPath::SWING, 1.0, 2.5, 1.5, true},
                      PlayCase{osg::AnimationPath::NO_LOOPING, 1.0, 3.0, 2.0, false}));

TEST(AnimationPathCtrlManip, PausedTimeStandsStill)
{
    osg::ref_ptr<zel::AnimationPathCtrlManip> manip = new zel::AnimationPathCtrlManip;
    manip->setAnimationPath(twoKeys().get());
    manip->play();
    manip->advance(1.0);
    manip->advance(1.5);
    manip->pause();
    manip->advance(3.0);
    EXPECT_NEAR(manip->getTime(), 0.5, 1e-9);
    manip->play();
    // 1.0 to 1.5 gave 0.5 s; 10.0 is a new reference, and 10.25 adds 0.25, which makes 0.75.
    manip->advance(10.0); // the pause is not counted
    manip->advance(10.25);
    EXPECT_NEAR(manip->getTime(), 0.75, 1e-9);
}

TEST(AnimationPathCtrlManip, LoopModeWithoutPathIsKept)
{
    osg::ref_ptr<zel::AnimationPathCtrlManip> manip = new zel::AnimationPathCtrlManip;
    EXPECT_EQ(manip->getLoopMode(), 1);
    manip->setLoopMode(2);
    EXPECT_EQ(manip->getLoopMode(), 2);
    // 9 is none of OSG's loop modes, so the mode set before must stay.
    manip->setLoopMode(9);
    EXPECT_EQ(manip->getLoopMode(), 2);
    manip->play();
    manip->advance(1.0);
    manip->advance(2.0);
    EXPECT_DOUBLE_EQ(manip->getTime(), 0.0);
}

} // namespace

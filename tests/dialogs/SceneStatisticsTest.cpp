// The counts of a sub-tree on a small scene whose counts are worked out by
// hand below, for the root and for an inner node.
#include "dialogs/SceneStatistics.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Switch>
#include <osg/Texture2D>

#include <gtest/gtest.h>

namespace {

typedef SceneStatistics::Count Count;

osg::ref_ptr<osg::Image> image(int width, int height, GLenum format)
{
    osg::ref_ptr<osg::Image> picture = new osg::Image;
    picture->allocateImage(width, height, 1, format, GL_UNSIGNED_BYTE);
    return picture;
}

osg::ref_ptr<osg::Geometry> geometry(unsigned int vertices)
{
    osg::ref_ptr<osg::Geometry> drawn = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> points = new osg::Vec3Array;
    for (unsigned int i = 0; i < vertices; ++i)
        points->push_back(osg::Vec3(float(i), 0.0f, 0.0f));
    drawn->setVertexArray(points.get());
    return drawn;
}

/** root (Group)
 *    mover (MatrixTransform)
 *      shape (Geode, state set: a texture of an 8x4 RGBA image, 128 bytes)
 *        Geometry A: 4 vertices; triangles 0-2 (1 triangle), a strip
 *                    of 4 indices (2 triangles)
 *    switch (Switch, both children on)
 *      shape (the same geode again)
 *      lines (Geode)
 *        Geometry B: 5 vertices, state set: a texture of a 16x16 RGB
 *                    image (768 bytes); lines 0-3 (2 lines), points 0-4
 *                    (5 points)
 *    hidden (Geode, node mask 0: not drawn, not counted)
 *
 *  Paths: root-mover-shape, root-switch-shape, root-switch-lines. */
struct Fixture
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Switch> switched = new osg::Switch;

    Fixture()
    {
        osg::ref_ptr<osg::Geode> shape = new osg::Geode;
        osg::ref_ptr<osg::Geometry> a = geometry(4);
        a->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
        osg::ref_ptr<osg::DrawElementsUShort> strip = new osg::DrawElementsUShort(GL_TRIANGLE_STRIP);
        for (unsigned short i = 0; i < 4; ++i)
            strip->push_back(i);
        a->addPrimitiveSet(strip.get());
        shape->addDrawable(a.get());
        shape->getOrCreateStateSet()->setTextureAttribute(0, new osg::Texture2D(image(8, 4, GL_RGBA).get()));

        osg::ref_ptr<osg::Geode> lines = new osg::Geode;
        osg::ref_ptr<osg::Geometry> b = geometry(5);
        b->addPrimitiveSet(new osg::DrawArrays(GL_LINES, 0, 4));
        b->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 0, 5));
        b->getOrCreateStateSet()->setTextureAttribute(1, new osg::Texture2D(image(16, 16, GL_RGB).get()));
        lines->addDrawable(b.get());

        osg::ref_ptr<osg::MatrixTransform> mover = new osg::MatrixTransform;
        mover->addChild(shape.get());
        switched->addChild(shape.get(), true);
        switched->addChild(lines.get(), true);
        osg::ref_ptr<osg::Geode> hidden = new osg::Geode;
        hidden->addDrawable(geometry(7).get());
        hidden->setNodeMask(0);
        root->addChild(mover.get());
        root->addChild(switched.get());
        root->addChild(hidden.get());
    }
};

} // namespace

TEST(SceneStatisticsTest, TheRootCountsEveryPathAndEveryDistinctObject)
{
    Fixture scene;
    SceneStatistics counted = SceneStatistics::of(scene.root.get());

    std::map<std::string, Count> nodes = {
        {"Geode", {3, 2}}, {"Group", {1, 1}}, {"MatrixTransform", {1, 1}}, {"Switch", {1, 1}}};
    EXPECT_EQ(counted.nodesByClass, nodes);
    EXPECT_EQ(counted.drawables, (Count{3, 2}));
    EXPECT_EQ(counted.vertices, (Count{13, 9}));
    std::map<GLenum, Count> primitives = {
        {GL_POINTS, {5, 5}}, {GL_LINES, {2, 2}}, {GL_TRIANGLES, {2, 1}}, {GL_TRIANGLE_STRIP, {4, 2}}};
    EXPECT_EQ(counted.primitivesByMode, primitives);
    EXPECT_EQ(counted.stateSets, (Count{3, 2}));
    EXPECT_EQ(counted.textures, (Count{3, 2}));
    EXPECT_EQ(counted.imageBytes, (Count{1024, 896}));
}

TEST(SceneStatisticsTest, AnInnerNodeCountsItsSubTreeOnly)
{
    Fixture scene;
    SceneStatistics counted = SceneStatistics::of(scene.switched.get());

    std::map<std::string, Count> nodes = {{"Geode", {2, 2}}, {"Switch", {1, 1}}};
    EXPECT_EQ(counted.nodesByClass, nodes);
    EXPECT_EQ(counted.drawables, (Count{2, 2}));
    EXPECT_EQ(counted.vertices, (Count{9, 9}));
    std::map<GLenum, Count> primitives = {
        {GL_POINTS, {5, 5}}, {GL_LINES, {2, 2}}, {GL_TRIANGLES, {1, 1}}, {GL_TRIANGLE_STRIP, {2, 2}}};
    EXPECT_EQ(counted.primitivesByMode, primitives);
    EXPECT_EQ(counted.stateSets, (Count{2, 2}));
    EXPECT_EQ(counted.textures, (Count{2, 2}));
    EXPECT_EQ(counted.imageBytes, (Count{896, 896}));
}

TEST(SceneStatisticsTest, NothingIsCountedOfNoNode)
{
    SceneStatistics counted = SceneStatistics::of(nullptr);
    EXPECT_TRUE(counted.nodesByClass.empty());
    EXPECT_EQ(counted.vertices, (Count{0, 0}));
}

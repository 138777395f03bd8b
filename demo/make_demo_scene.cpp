// Writes the demo scene scripts/run opens: a few groups and transforms, geodes
// with shapes, a material and a texture made from a generated image.
#include <osg/Geode>
#include <osg/Image>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/ShapeDrawable>
#include <osg/Texture2D>
#include <osgDB/WriteFile>

#include <iostream>

namespace {

osg::ref_ptr<osg::Image> makeCheckerImage()
{
    const int size = 64;
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(size, size, 1, GL_RGB, GL_UNSIGNED_BYTE);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            unsigned char* p = image->data(x, y);
            // Squares are 8 pixels wide, 8 to a side. Pixel (9, 0) gives 1 + 0, odd, so light;
            // pixel (9, 8) gives 1 + 1, even, so dark.
            bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = dark ? 40 : 230;
            p[1] = dark ? 90 : 200;
            p[2] = dark ? 160 : 60;
        }
    image->setFileName("checker.rgb");
    // Asks the scene's writer to put the pixels into the scene file itself. The name set above is
    // only a label, as no image file of that name is written here.
    image->setWriteHint(osg::Image::STORE_INLINE);
    return image;
}

// Takes a shape fresh from new: the drawable holds a reference to it, so callers need not keep or
// delete it.
osg::ref_ptr<osg::Geode> shapeGeode(osg::Shape* shape, const osg::Vec4& colour, const std::string& name)
{
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName(name);
    osg::ref_ptr<osg::ShapeDrawable> drawable = new osg::ShapeDrawable(shape);
    drawable->setColor(colour);
    geode->addDrawable(drawable.get());
    return geode;
}

/** The state of a geode's shape: the editor lists a drawable's state set. */
osg::StateSet* shapeState(osg::Geode* geode)
{
    // Needs a geode that already has a drawable, which shapeGeode() ensures. The state set belongs
    // to the drawable, so the plain pointer is good only while the geode lives.
    return geode->getDrawable(0)->getOrCreateStateSet();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: make_demo_scene <output file>" << std::endl;
        return 2;
    }

    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("demo");

    // The offsets keep the three groups apart along x: the box spans -3.25 to -1.75, the base disc
    // -1.6 to 1.6. The ball starts at 1.5 but its lowest point is z = -1, above the disc's top at
    // -1.4.
    osg::ref_ptr<osg::MatrixTransform> left = new osg::MatrixTransform(osg::Matrix::translate(-2.5, 0.0, 0.0));
    left->setName("left");
    osg::ref_ptr<osg::Geode> box = shapeGeode(new osg::Box(osg::Vec3(), 1.5f), osg::Vec4(0.9f, 0.3f, 0.2f, 1.0f), "box");
    // The image's temporary reference lasts to the end of this statement, by which time the
    // texture holds its own.
    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(makeCheckerImage().get());
    shapeState(box.get())->setTextureAttributeAndModes(0, texture.get());
    left->addChild(box.get());

    osg::ref_ptr<osg::PositionAttitudeTransform> right = new osg::PositionAttitudeTransform;
    right->setName("right");
    right->setPosition(osg::Vec3d(2.5, 0.0, 0.0));
    osg::ref_ptr<osg::Geode> ball = shapeGeode(new osg::Sphere(osg::Vec3(), 1.0f), osg::Vec4(0.3f, 0.6f, 0.9f, 1.0f), "ball");
    osg::ref_ptr<osg::Material> material = new osg::Material;
    // With lighting on, the material's diffuse colour takes the place of the drawable's own, so it
    // repeats the ball's blue to keep the ball looking the same.
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(0.3f, 0.6f, 0.9f, 1.0f));
    material->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    material->setShininess(osg::Material::FRONT_AND_BACK, 64.0f);
    shapeState(ball.get())->setAttributeAndModes(material.get());
    right->addChild(ball.get());

    osg::ref_ptr<osg::Group> middle = new osg::Group;
    middle->setName("middle");
    middle->addChild(shapeGeode(new osg::Cone(osg::Vec3(0.0f, 0.0f, -0.5f), 0.8f, 2.0f),
                                osg::Vec4(0.4f, 0.8f, 0.3f, 1.0f), "cone").get());
    middle->addChild(shapeGeode(new osg::Cylinder(osg::Vec3(0.0f, 0.0f, -1.5f), 1.6f, 0.2f),
                                osg::Vec4(0.7f, 0.7f, 0.7f, 1.0f), "base").get());

    root->addChild(left.get());
    root->addChild(middle.get());
    root->addChild(right.get());

    // The extension of the given name picks the format, so a name without a known one fails here
    // and ends with 1.
    if (!osgDB::writeNodeFile(*root, argv[1]))
    {
        std::cerr << "make_demo_scene: cannot write " << argv[1] << std::endl;
        return 1;
    }
    return 0;
}

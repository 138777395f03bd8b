#pragma once

// A generated scene of about a million listed objects, as the scene tree
// lists them (nodes, drawables, state sets, attributes, images): ten blocks
// of twenty parts of a thousand cells. A cell is a transform (matrix or
// position-attitude, alternately) holding a geode with one triangle; three
// cells in four share one geometry whose state set holds a material, the
// fourth has its own geometry, state set and material. Every fiftieth own
// geometry is textured with an image made in memory (one texture shared),
// every hundredth geode turns lighting off in a state set of its own, and
// every thousandth geode holds a text besides.

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Texture2D>
#include <osgText/Text>

#include <string>

namespace bench {

const int MillionBlocks = 10;
const int MillionParts = 20;
const int MillionCells = 1000;

inline osg::ref_ptr<osg::Geometry> millionTriangle(osg::Material* material)
{
    const float Size = 24.0f;
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    // larger than the spacing of the cells: OSG culls what would cover
    // less than a pixel, and a cell spans about one
    vertices->push_back(osg::Vec3(0, 0, 0));
    vertices->push_back(osg::Vec3(Size, 0, 0));
    vertices->push_back(osg::Vec3(0, 0, Size));
    geometry->setVertexArray(vertices.get());
    osg::ref_ptr<osg::Vec2Array> coordinates = new osg::Vec2Array;
    coordinates->push_back(osg::Vec2(0, 0));
    coordinates->push_back(osg::Vec2(1, 0));
    coordinates->push_back(osg::Vec2(0, 1));
    geometry->setTexCoordArray(0, coordinates.get());
    geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
    geometry->getOrCreateStateSet()->setAttribute(material);
    return geometry;
}

inline osg::ref_ptr<osg::Texture2D> millionTexture()
{
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(16, 16, 1, GL_RGB, GL_UNSIGNED_BYTE);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            unsigned char* pixel = image->data(x, y);
            pixel[0] = static_cast<unsigned char>(x * 16);
            pixel[1] = static_cast<unsigned char>(y * 16);
            pixel[2] = static_cast<unsigned char>(((x + y) & 1) * 255);
        }
    image->setFileName("checker.png");
    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
    return texture;
}

/** The block of `index`: a group of parts of cells. */
inline osg::ref_ptr<osg::Group> millionBlock(int index, osg::Geometry* shared, osg::Texture2D* texture)
{
    osg::ref_ptr<osg::Group> block = new osg::Group;
    block->setName("block_" + std::to_string(index));
    for (int p = 0; p < MillionParts; ++p)
    {
        osg::ref_ptr<osg::Group> part = new osg::Group;
        part->setName("part_" + std::to_string(index) + "_" + std::to_string(p));
        for (int c = 0; c < MillionCells; ++c)
        {
            const int n = (index * MillionParts + p) * MillionCells + c;
            // upright, facing the default view, which looks along +y
            const osg::Vec3 place((n % 500) * 2.0f, 0.0f, (n / 500) * 2.0f);
            osg::ref_ptr<osg::Group> transform;
            if (n % 2)
                transform = new osg::MatrixTransform(osg::Matrix::translate(place));
            else
            {
                osg::ref_ptr<osg::PositionAttitudeTransform> pat = new osg::PositionAttitudeTransform;
                pat->setPosition(place);
                transform = pat;
            }
            if (n % 10 == 0)
                transform->setName("cell_" + std::to_string(n));
            osg::ref_ptr<osg::Geode> geode = new osg::Geode;
            if (n % 4 == 0)
            {
                osg::ref_ptr<osg::Material> material = new osg::Material;
                material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(n % 7 / 7.0f, 0.5f, 0.5f, 1.0f));
                osg::ref_ptr<osg::Geometry> own = millionTriangle(material.get());
                if (n % 200 == 0)
                    own->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture);
                geode->addDrawable(own.get());
            }
            else
                geode->addDrawable(shared);
            if (n % 100 == 1)
                geode->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
            if (n % 1000 == 3)
            {
                osg::ref_ptr<osgText::Text> text = new osgText::Text;
                text->setText("cell " + std::to_string(n));
                text->setCharacterSize(1.0f);
                geode->addDrawable(text.get());
            }
            transform->addChild(geode.get());
            part->addChild(transform.get());
        }
        block->addChild(part.get());
    }
    return block;
}

inline osg::ref_ptr<osg::Group> millionScene()
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(0.8f, 0.6f, 0.2f, 1.0f));
    osg::ref_ptr<osg::Geometry> shared = millionTriangle(material.get());
    osg::ref_ptr<osg::Texture2D> texture = millionTexture();
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("million");
    for (int b = 0; b < MillionBlocks; ++b)
        root->addChild(millionBlock(b, shared.get(), texture.get()).get());
    return root;
}

} // namespace bench

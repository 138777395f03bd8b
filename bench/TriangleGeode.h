#pragma once

// The small object the generated benchmark scenes are made of: a geode with
// one triangle whose state set holds a material, so that every branch lists
// a node, a drawable, a state set and an attribute.

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>

namespace bench {

/** `material` null: a material of its own. */
inline osg::ref_ptr<osg::Geode> triangleGeode(osg::Material* material = nullptr)
{
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    vertices->push_back(osg::Vec3(0, 0, 0));
    vertices->push_back(osg::Vec3(1, 0, 0));
    vertices->push_back(osg::Vec3(0, 1, 0));
    geometry->setVertexArray(vertices.get());
    geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
    geometry->getOrCreateStateSet()->setAttribute(material ? material : new osg::Material);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(geometry.get());
    return geode;
}

} // namespace bench

#pragma once

#include <osg/GL>

#include <map>
#include <string>

namespace osg {
class Node;
}

/** What a sub-tree holds, counted as OSG's osgUtil::StatsVisitor counts it:
 *  each count twice, once for every path that reaches an object (what is
 *  drawn) and once for the distinct objects (what is kept). Nodes masked
 *  out (node mask 0) are not counted, as they are not drawn. */
struct SceneStatistics
{
    /** A count along the paths and of the distinct objects. */
    struct Count
    {
        unsigned long long drawn = 0;
        unsigned long long distinct = 0;

        bool operator==(const Count& other) const { return drawn == other.drawn && distinct == other.distinct; }
    };

    /** Nodes by class name ("Group", "MatrixTransform", "Geode"); drawables
     *  are counted on their own. */
    std::map<std::string, Count> nodesByClass;
    Count drawables;
    /** The vertices of the drawables' vertex arrays. */
    Count vertices;
    /** Primitives by GL mode: a triangle strip of 5 vertices is 3 triangles. */
    std::map<GLenum, Count> primitivesByMode;
    Count stateSets;
    Count textures;
    /** Bytes of the textures' images (each distinct image once, along the
     *  paths once per path to a texture that holds it). */
    Count imageBytes;

    /** The counts of the sub-tree of `node`. */
    static SceneStatistics of(osg::Node* node);
};

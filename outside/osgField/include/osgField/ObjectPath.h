#pragma once

#include <osg/Node>

#include <string>

namespace osgField {

/** Where an object is in a scene graph, as a text that finds it again in the
 *  same graph read back from a file: steps from the root separated by "/",
 *  each a child's position ("2"), "stateset", a state attribute by class
 *  and member ("attribute:osg::Material:0"), a texture attribute by unit
 *  and class ("texture:0:osg::Texture2D") or a uniform by name
 *  ("uniform:glow"). The root itself is the empty path. An object reached
 *  on more than one path (a shared node or state set) is named by the first
 *  one in depth-first order. */
class ObjectPath
{
public:
    /** The path of `object` below `root`; false when it is not there. */
    static bool find(osg::Node* root, const osg::Referenced* object, std::string& path);
    /** The object at `path` below `root`; null when there is none. */
    static osg::Referenced* resolve(osg::Node* root, const std::string& path);
};

} // namespace osgField

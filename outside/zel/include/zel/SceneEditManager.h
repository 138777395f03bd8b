#pragma once

#include <osg/Referenced>

#include <string>
#include <vector>

namespace zel {

/** The rules of structural editing: which command may act on which object,
 *  and what may be added under what.
 *
 *  Parents and the children they take (type names are qualified reflected
 *  names, created through the reflection layer):
 *  - a group (osg::Group and every kind of it) takes nodes: groups,
 *    transforms, switches, LODs, geodes, billboards, light sources, ...
 *  - a geode takes drawables: osg::Geometry, osg::ShapeDrawable, osgText::Text
 *  - a node or a drawable takes a state set when it has none
 *  - a state set takes state attributes (osg::Material, osg::BlendFunc, ...)
 *    and texture attributes (osg::Texture2D, osg::TexEnv, ...), the latter on
 *    the texture unit given to addChild
 *  - a texture with an image slot takes an image (osg::Image)
 *  Anything else takes nothing.
 *
 *  The state queries:
 *  - New Node: the object takes at least one kind of child.
 *  - Import: the object is a group (an imported file becomes a child node).
 *  - Copy: the object is a node (copies are pasted as nodes).
 *  - Remove: the object is a node with a parent, a drawable, a state set,
 *    a state attribute or an image (something addChild could have added).
 *  - Paste: the clipboard holds a node and the object is a group.
 *  - Optimize: the object is a node. */
class SceneEditManager : public osg::Referenced
{
public:
    static SceneEditManager* instance();

    bool getNewNodeState(osg::Referenced* object) const;
    bool getImportNodeState(osg::Referenced* object) const;
    bool getCopyState(osg::Referenced* object) const;
    bool getRemoveState(osg::Referenced* object) const;
    bool getOptimizeState(osg::Referenced* object) const;
    bool getPasteState(osg::Referenced* clipboard, osg::Referenced* object) const;

    /** Type names that may be added under `parent`, in a stable order. */
    std::vector<std::string> getAddableNameList(osg::Referenced* parent) const;

    /** Add `child` under `parent` by the rules above; `unit` is the texture
     *  unit for texture attributes, -1 otherwise. False when the rules
     *  refuse it (nothing is changed then). */
    bool addChild(osg::Referenced* parent, osg::Referenced* child, int unit) const;

protected:
    SceneEditManager();
    ~SceneEditManager() override;
};

} // namespace zel

#pragma once

#include <osg/Referenced>

#include <string>
#include <vector>

namespace zel {

/** The rules of structural editing: which command may act on which object,
 *  and what may be added under what.
 *
 *  Type names are the qualified names of the reflection layer, which creates
 *  the objects ("osg::MatrixTransform", "osg::Material", ...); addChild
 *  receives objects already created and only attaches them. What each parent
 *  takes, in the order getAddableNameList lists it:
 *  - a geode (osg::Geode, osg::Billboard) takes drawables: osg::Geometry,
 *    osg::ShapeDrawable, osgText::Text. It takes no nodes (in OSG 3.6 a geode
 *    is a group too, but its children are drawables).
 *  - any other group (osg::Group and every kind of it: transforms, switches,
 *    LODs, sequences, light sources, ...) takes nodes: osg::Group,
 *    osg::MatrixTransform, osg::PositionAttitudeTransform,
 *    osg::AutoTransform, osg::Switch, osg::LOD, osg::Sequence, osg::Geode,
 *    osg::Billboard, osg::LightSource, osg::ClipNode, osg::Projection. A node
 *    is refused when it is the group itself or holds the group below it
 *    (no cycles).
 *  - a node or a drawable with no state set takes one: osg::StateSet (listed
 *    after the children above).
 *  - a state set takes state attributes: osg::AlphaFunc, osg::BlendColor,
 *    osg::BlendEquation, osg::BlendFunc, osg::ColorMask, osg::CullFace,
 *    osg::Depth, osg::Fog, osg::FrontFace, osg::LightModel, osg::LineStipple,
 *    osg::LineWidth, osg::LogicOp, osg::Material, osg::Point,
 *    osg::PolygonMode, osg::PolygonOffset, osg::ShadeModel, osg::Stencil;
 *    then texture attributes: osg::Texture1D, osg::Texture2D, osg::Texture3D,
 *    osg::TextureRectangle, osg::TextureCubeMap, osg::TexEnv,
 *    osg::TexEnvCombine, osg::TexGen, osg::TexMat. An attribute replaces one
 *    of its kind and is switched on; a texture attribute goes on the texture
 *    unit given to addChild (0 to 31; -1 means 0).
 *  - a texture that holds images (osg::Texture1D, 2D, 3D, Rectangle, and
 *    CubeMap with its six faces) takes an image: osg::Image. The unit given
 *    to addChild chooses the face of a cube map (-1 means face 0); other
 *    textures have one image.
 *  Anything else takes nothing, and addChild refuses what the rules do not
 *  allow (returning false and changing nothing).
 *
 *  Only the scene the user edits is edited: a parent must lie under the
 *  producer manager's scene data (the selection decorator, which the
 *  managers draw beside the scene, and objects the scene no longer holds
 *  take nothing and enable no command), and a decorator is never added.
 *
 *  The state queries (the commands' enabled state), each for an object of
 *  the scene only:
 *  - New Node: the object takes at least one kind of child.
 *  - Import: the object is a group that takes nodes (not a geode): an
 *    imported file becomes one of its children.
 *  - Copy: the object is a node (what is pasted is a node).
 *  - Paste: the clipboard holds a node and the object is a group that takes
 *    nodes. A deep copy can go anywhere, even under the copied node itself;
 *    adding the node itself there (an instance) would make a cycle, which
 *    the command that does it must refuse.
 *  - Optimize: the object is a node.
 *  - Remove: never, for scene objects: the editor's Remove command serves
 *    fields only, and no scene object is removed through these rules. */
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
     *  unit for texture attributes (or the cube map face for an image), -1
     *  otherwise. False when the rules refuse it (nothing is changed then). */
    bool addChild(osg::Referenced* parent, osg::Referenced* child, int unit) const;

protected:
    SceneEditManager();
    ~SceneEditManager() override;
};

} // namespace zel

/*
 * Decides which edits a scene object will accept, and performs the one that attaches a child. The
 * state queries pair a type test with a check that the object is still in the scene supplied by
 * ProducerManager, while the name list goes by type and existing state alone. addChild repeats the
 * checks for itself, so it can refuse a child even after a query said yes. The helpers at the top
 * hold the type rules that the queries and addChild share, which keeps what is offered in step
 * with what is accepted.
 */
#include <zel/SceneEditManager.h>

#include <zel/ProducerManager.h>
#include <zel/SceneReach.h>
#include <zel/SelectionDecorator.h>

#include <osg/Drawable>
#include <osg/Geode>
#include <osg/Group>
#include <osg/Image>
#include <osg/StateSet>
#include <osg/Texture>
#include <osg/TextureCubeMap>

namespace zel {

namespace {

// Offered under a parent that asNodeGroup accepts, in this order. A name added here should be of a
// class that addChild can attach to such a group.
const char* const NodeNames[] = {
    "osg::Group",    "osg::MatrixTransform", "osg::PositionAttitudeTransform", "osg::AutoTransform",
    "osg::Switch",   "osg::LOD",             "osg::Sequence",                  "osg::Geode",
    "osg::Billboard", "osg::LightSource",    "osg::ClipNode",                  "osg::Projection"};

const char* const DrawableNames[] = {"osg::Geometry", "osg::ShapeDrawable", "osgText::Text"};

const char* const AttributeNames[] = {
    "osg::AlphaFunc",   "osg::BlendColor",  "osg::BlendEquation", "osg::BlendFunc",   "osg::ColorMask",
    "osg::CullFace",    "osg::Depth",       "osg::Fog",           "osg::FrontFace",   "osg::LightModel",
    "osg::LineStipple", "osg::LineWidth",   "osg::LogicOp",       "osg::Material",    "osg::Point",
    "osg::PolygonMode", "osg::PolygonOffset", "osg::ShadeModel",  "osg::Stencil"};

const char* const TextureAttributeNames[] = {
    "osg::Texture1D", "osg::Texture2D",    "osg::Texture3D", "osg::TextureRectangle", "osg::TextureCubeMap",
    "osg::TexEnv",    "osg::TexEnvCombine", "osg::TexGen",   "osg::TexMat"};

// Highest unit accepted, inclusive: 31 passes and 32 is refused.
const int MaxTextureUnit = 31;

osg::Geode* asGeode(osg::Referenced* object)
{
    return dynamic_cast<osg::Geode*>(object);
}

/** A group whose children are nodes: every group but a geode. */
osg::Group* asNodeGroup(osg::Referenced* object)
{
    osg::Group* group = dynamic_cast<osg::Group*>(object);
    return group && !asGeode(object) ? group : nullptr;
}

/** A node that is not a drawable (in OSG 3.6 drawables are nodes too). */
osg::Node* asPlainNode(osg::Referenced* object)
{
    osg::Node* node = dynamic_cast<osg::Node*>(object);
    return node && !node->asDrawable() ? node : nullptr;
}

bool takesStateSet(osg::Referenced* object)
{
    // Drawables are deliberately not filtered out here, so where OSG makes them nodes they can
    // receive a state set too. An object that already has one does not qualify.
    osg::Node* node = dynamic_cast<osg::Node*>(object);
    return node && !node->getStateSet();
}

osg::Texture* asImageTexture(osg::Referenced* object)
{
    osg::Texture* texture = dynamic_cast<osg::Texture*>(object);
    // The count is of image slots, not of loaded images, so an osg::Texture2D with no image yet
    // still qualifies.
    return texture && texture->getNumImages() > 0 ? texture : nullptr;
}

/** True when `node` is `group` or holds it somewhere below. */
bool contains(osg::Node* node, osg::Node* group)
{
    return reach::isUnder(group, node);
}

/** Part of the scene the user edits: never the managers' own nodes (the
 *  selection highlight) nor objects the scene no longer holds. */
bool inScene(osg::Referenced* object)
{
    return reach::isUnder(object, ProducerManager::instance()->getSceneData());
}

// N is deduced from the array, so a name list can grow without a separate count to update.
template <std::size_t N>
void append(std::vector<std::string>& names, const char* const (&list)[N])
{
    names.insert(names.end(), list, list + N);
}

} // namespace

SceneEditManager* SceneEditManager::instance()
{
    // Created on the first call. The static reference keeps the object alive, so callers must not
    // release the raw pointer they get.
    static osg::ref_ptr<SceneEditManager> manager = new SceneEditManager;
    return manager.get();
}

SceneEditManager::SceneEditManager() = default;
SceneEditManager::~SceneEditManager() = default;

bool SceneEditManager::getNewNodeState(osg::Referenced* object) const
{
    // A null object yields an empty list, so the scene is not searched for it.
    return !getAddableNameList(object).empty() && inScene(object);
}

bool SceneEditManager::getImportNodeState(osg::Referenced* object) const
{
    return asNodeGroup(object) != nullptr && inScene(object);
}

bool SceneEditManager::getCopyState(osg::Referenced* object) const
{
    // A drawable is refused here, in line with getPasteState, which would not take it from the
    // clipboard.
    return asPlainNode(object) != nullptr && inScene(object);
}

bool SceneEditManager::getRemoveState(osg::Referenced*) const
{
    return false;
}

bool SceneEditManager::getOptimizeState(osg::Referenced* object) const
{
    return asPlainNode(object) != nullptr && inScene(object);
}

bool SceneEditManager::getPasteState(osg::Referenced* clipboard, osg::Referenced* object) const
{
    // a deep copy can go anywhere, even under the copied node itself; it is
    // the paste as an instance that must not make the group its own child
    osg::Node* node = asPlainNode(clipboard);
    osg::Group* group = asNodeGroup(object);
    // Only the target must be in the scene; the clipboard node may have left it since it was
    // copied.
    return node && group && !dynamic_cast<SelectionDecorator*>(node) && inScene(group);
}

// The tests add up rather than exclude each other: a plain group without a state set gets the 12
// node names plus osg::StateSet, 13 in all, and 12 once it has one.
std::vector<std::string> SceneEditManager::getAddableNameList(osg::Referenced* parent) const
{
    std::vector<std::string> names;
    if (!parent)
        return names;
    if (asGeode(parent))
        append(names, DrawableNames);
    else if (asNodeGroup(parent))
        append(names, NodeNames);
    if (takesStateSet(parent))
        names.push_back("osg::StateSet");
    if (dynamic_cast<osg::StateSet*>(parent))
    {
        append(names, AttributeNames);
        append(names, TextureAttributeNames);
    }
    if (asImageTexture(parent))
        names.push_back("osg::Image");
    return names;
}

// Tries each kind of parent in turn; a child that does not suit one case falls through to the
// next, which is how a state set reaches a geode or group. The unit matters only for texture
// attributes, and as the image index for textures; a negative one means 0. On false nothing has
// been attached.
bool SceneEditManager::addChild(osg::Referenced* parent, osg::Referenced* child, int unit) const
{
    if (!parent || !child || dynamic_cast<SelectionDecorator*>(child) || !inScene(parent))
        return false;

    if (osg::Geode* geode = asGeode(parent))
    {
        osg::Drawable* drawable = dynamic_cast<osg::Drawable*>(child);
        if (drawable)
            return geode->addDrawable(drawable);
    }
    if (osg::Group* group = asNodeGroup(parent))
    {
        osg::Node* node = asPlainNode(child);
        // Prevents a cycle, which would make traversals recurse without end. If A holds B, adding
        // A to B is refused, as is adding A to itself.
        if (node && !contains(node, group))
            return group->addChild(node);
    }
    if (osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(child))
    {
        osg::Node* node = dynamic_cast<osg::Node*>(parent);
        if (node && !node->getStateSet())
        {
            node->setStateSet(stateSet);
            return true;
        }
        // An existing state set is kept, not replaced.
        return false;
    }
    if (osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(parent))
    {
        osg::StateAttribute* attribute = dynamic_cast<osg::StateAttribute*>(child);
        if (!attribute)
            return false;
        // Texture attributes are stored per unit, so they need their own call.
        if (attribute->isTextureAttribute())
        {
            int textureUnit = unit < 0 ? 0 : unit;
            if (textureUnit > MaxTextureUnit)
                return false;
            stateSet->setTextureAttributeAndModes(static_cast<unsigned int>(textureUnit), attribute,
                                                  osg::StateAttribute::ON);
        }
        else
        {
            stateSet->setAttributeAndModes(attribute, osg::StateAttribute::ON);
        }
        return true;
    }
    if (osg::Texture* texture = asImageTexture(parent))
    {
        osg::Image* image = dynamic_cast<osg::Image*>(child);
        int face = unit < 0 ? 0 : unit;
        // A cube map has 6 images, so faces 0 to 5 pass and 6 is refused.
        if (!image || face >= static_cast<int>(texture->getNumImages()))
            return false;
        texture->setImage(static_cast<unsigned int>(face), image);
        return true;
    }
    return false;
}

} // namespace zel

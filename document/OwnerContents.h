#pragma once

#include <osg/Image>
#include <osg/Node>
#include <osg/StateSet>
#include <osg/Uniform>
#include <osg/ref_ptr>

#include <vector>

class SceneDocument;

/** What one scene object holds directly, as references: a group's children
 *  (a geode's drawables), a node's or drawable's state set, a state set's
 *  attributes, modes and uniforms, a texture's images, a uniform's values
 *  (as a copy), or the document's root: the
 *  scene itself. Taken before and after a structural change, it puts the
 *  object back as it was by restoring either. */
class OwnerContents
{
public:
    explicit OwnerContents(osg::Referenced* owner);
    /** The root the document holds. */
    explicit OwnerContents(SceneDocument* document);

    /** The object taken; null for the document's root. */
    osg::Referenced* getOwner() const { return _owner.get(); }
    /** The root as it was taken, for the document's root. */
    osg::Node* getScene() const { return _scene.get(); }
    void restore() const;

private:
    osg::ref_ptr<osg::Referenced> _owner;
    std::vector<osg::ref_ptr<osg::Node>> _children;
    osg::ref_ptr<osg::StateSet> _stateSet;
    osg::StateSet::ModeList _modes;
    osg::StateSet::AttributeList _attributes;
    osg::StateSet::TextureModeList _textureModes;
    osg::StateSet::TextureAttributeList _textureAttributes;
    osg::StateSet::UniformList _uniforms;
    /** A uniform's values, kept in a uniform of their own. */
    osg::ref_ptr<osg::Uniform> _uniformValues;
    std::vector<osg::ref_ptr<osg::Image>> _images;
    /** The document whose root this is; it outlives its history's steps. */
    SceneDocument* _document = nullptr;
    osg::ref_ptr<osg::Node> _scene;
};

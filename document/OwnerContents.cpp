#include "document/OwnerContents.h"

#include "document/SceneDocument.h"

#include <osg/Group>
#include <osg/Texture>

OwnerContents::OwnerContents(osg::Referenced* owner)
    : _owner(owner)
{
    if (osg::Node* node = dynamic_cast<osg::Node*>(owner))
        _stateSet = node->getStateSet();
    if (osg::Group* group = dynamic_cast<osg::Group*>(owner))
        for (unsigned int i = 0; i < group->getNumChildren(); ++i)
            _children.push_back(group->getChild(i));
    if (osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(owner))
    {
        _modes = stateSet->getModeList();
        _attributes = stateSet->getAttributeList();
        _textureModes = stateSet->getTextureModeList();
        _textureAttributes = stateSet->getTextureAttributeList();
        _uniforms = stateSet->getUniformList();
    }
    if (osg::Uniform* uniform = dynamic_cast<osg::Uniform*>(owner))
        _uniformValues = new osg::Uniform(*uniform, osg::CopyOp::SHALLOW_COPY);
    if (osg::Texture* texture = dynamic_cast<osg::Texture*>(owner))
        for (unsigned int i = 0; i < texture->getNumImages(); ++i)
            _images.push_back(texture->getImage(i));
}

OwnerContents::OwnerContents(SceneDocument* document)
    : _document(document), _scene(document->getRoot())
{
}

namespace {

void restoreUniforms(osg::StateSet* stateSet, const osg::StateSet::UniformList& uniforms)
{
    osg::StateSet::UniformList present = stateSet->getUniformList();
    for (auto& entry : present)
        stateSet->removeUniform(entry.second.first.get());
    for (auto& entry : uniforms)
        stateSet->addUniform(entry.second.first.get(), entry.second.second);
}

void restoreStateSet(osg::StateSet* stateSet, const osg::StateSet::ModeList& modes,
                     const osg::StateSet::AttributeList& attributes, const osg::StateSet::TextureModeList& textureModes,
                     const osg::StateSet::TextureAttributeList& textureAttributes)
{
    // everything out, through the state set's own calls so that the
    // attributes' parent lists and the callback counts stay right
    osg::StateSet::AttributeList present = stateSet->getAttributeList();
    for (auto& entry : present)
        stateSet->removeAttribute(entry.second.first.get());
    osg::StateSet::TextureAttributeList presentTextures = stateSet->getTextureAttributeList();
    for (unsigned int unit = 0; unit < presentTextures.size(); ++unit)
        for (auto& entry : presentTextures[unit])
            stateSet->removeTextureAttribute(unit, entry.second.first.get());
    osg::StateSet::ModeList presentModes = stateSet->getModeList();
    for (auto& entry : presentModes)
        stateSet->removeMode(entry.first);
    osg::StateSet::TextureModeList presentTextureModes = stateSet->getTextureModeList();
    for (unsigned int unit = 0; unit < presentTextureModes.size(); ++unit)
        for (auto& entry : presentTextureModes[unit])
            stateSet->removeTextureMode(unit, entry.first);

    // and back in as they were
    for (auto& entry : attributes)
        stateSet->setAttribute(entry.second.first.get(), entry.second.second);
    for (unsigned int unit = 0; unit < textureAttributes.size(); ++unit)
        for (auto& entry : textureAttributes[unit])
            stateSet->setTextureAttribute(unit, entry.second.first.get(), entry.second.second);
    for (auto& entry : modes)
        stateSet->setMode(entry.first, entry.second);
    for (unsigned int unit = 0; unit < textureModes.size(); ++unit)
        for (auto& entry : textureModes[unit])
            stateSet->setTextureMode(unit, entry.first, entry.second);
}

} // namespace

void OwnerContents::restore() const
{
    if (_document)
    {
        if (_document->getRoot() != _scene.get())
            _document->replaceRoot(_scene.get());
        return;
    }
    if (osg::Node* node = dynamic_cast<osg::Node*>(_owner.get()))
        if (node->getStateSet() != _stateSet.get())
            node->setStateSet(_stateSet.get());
    if (osg::Group* group = dynamic_cast<osg::Group*>(_owner.get()))
    {
        bool same = group->getNumChildren() == _children.size();
        for (unsigned int i = 0; same && i < _children.size(); ++i)
            same = group->getChild(i) == _children[i].get();
        if (!same)
        {
            group->removeChildren(0, group->getNumChildren());
            for (const osg::ref_ptr<osg::Node>& child : _children)
                group->addChild(child.get());
        }
    }
    if (osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(_owner.get()))
    {
        restoreStateSet(stateSet, _modes, _attributes, _textureModes, _textureAttributes);
        restoreUniforms(stateSet, _uniforms);
    }
    if (osg::Uniform* uniform = dynamic_cast<osg::Uniform*>(_owner.get()))
    {
        uniform->copyData(*_uniformValues);
        uniform->dirty();
    }
    if (osg::Texture* texture = dynamic_cast<osg::Texture*>(_owner.get()))
        for (unsigned int i = 0; i < _images.size(); ++i)
            if (texture->getImage(i) != _images[i].get())
                texture->setImage(i, _images[i].get());
}

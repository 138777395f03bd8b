#include "document/Ownership.h"

#include <osg/Group>
#include <osg/Image>
#include <osg/StateAttribute>
#include <osg/StateSet>
#include <osg/Texture>

namespace ownership {

unsigned int childIndex(const osg::Group* group, const osg::Node* node, unsigned int occurrence)
{
    for (unsigned int i = 0; i < group->getNumChildren(); ++i)
        if (group->getChild(i) == node && occurrence-- == 0)
            return i;
    return group->getNumChildren();
}

bool take(osg::Referenced* owner, osg::Referenced* object, unsigned int occurrence)
{
    osg::Group* group = dynamic_cast<osg::Group*>(owner);
    osg::Node* node = dynamic_cast<osg::Node*>(object);
    if (group && node)
    {
        unsigned int index = childIndex(group, node, occurrence);
        return index < group->getNumChildren() && group->removeChildren(index, 1);
    }
    osg::Node* holder = dynamic_cast<osg::Node*>(owner);
    osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(object);
    if (holder && stateSet)
    {
        if (holder->getStateSet() != stateSet)
            return false;
        holder->setStateSet(nullptr);
        return true;
    }
    osg::StateSet* attributes = dynamic_cast<osg::StateSet*>(owner);
    osg::StateAttribute* attribute = dynamic_cast<osg::StateAttribute*>(object);
    if (attributes && attribute)
    {
        const osg::StateSet::TextureAttributeList& units = attributes->getTextureAttributeList();
        for (unsigned int unit = 0; unit < units.size(); ++unit)
            if (attributes->getTextureAttribute(unit, attribute->getType()) == attribute)
            {
                attributes->removeTextureAttribute(unit, attribute);
                return true;
            }
        if (attributes->getAttribute(attribute->getType(), attribute->getMember()) != attribute)
            return false;
        attributes->removeAttribute(attribute);
        return true;
    }
    osg::Texture* texture = dynamic_cast<osg::Texture*>(owner);
    osg::Image* image = dynamic_cast<osg::Image*>(object);
    if (texture && image)
        for (unsigned int face = 0; face < texture->getNumImages(); ++face)
            if (texture->getImage(face) == image)
            {
                texture->setImage(face, nullptr);
                return true;
            }
    return false;
}

bool canTake(osg::Referenced* owner, osg::Referenced* object)
{
    if (dynamic_cast<osg::Group*>(owner) && dynamic_cast<osg::Node*>(object))
        return true;
    if (dynamic_cast<osg::Node*>(owner) && dynamic_cast<osg::StateSet*>(object))
        return true;
    if (dynamic_cast<osg::StateSet*>(owner) && dynamic_cast<osg::StateAttribute*>(object))
        return true;
    return dynamic_cast<osg::Texture*>(owner) && dynamic_cast<osg::Image*>(object);
}

} // namespace ownership

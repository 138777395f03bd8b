/*
 * Gives an object in a scene a path from the root and finds the object again by that path. find
 * searches nodes depth first, with their state sets, and joins the steps with '/'; resolve splits
 * the path and follows one step at a time. A path looks like 0/2/stateset/uniform:color. The texts
 * made by the searching half are parsed by step, so the two must change together.
 */
#include <osgField/ObjectPath.h>

#include <osg/Group>
#include <osg/StateSet>
#include <osg/Uniform>

#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

namespace osgField {

namespace {

// The member number tells apart attributes of one class, such as several lights:
// attribute:osg::Light:1.
std::string attributeStep(const osg::StateAttribute* attribute)
{
    return std::string("attribute:") + attribute->libraryName() + "::" + attribute->className() + ":" +
           std::to_string(attribute->getMember());
}

// The unit comes first because one class may be present on several units:
// texture:0:osg::Texture2D.
std::string textureStep(unsigned int unit, const osg::StateAttribute* attribute)
{
    return "texture:" + std::to_string(unit) + ":" + attribute->libraryName() + "::" + attribute->className();
}

// The first step gets no slash in front, as the root is the empty path.
std::string join(const std::string& path, const std::string& step)
{
    return path.empty() ? step : path + "/" + step;
}

/** Searches a state set; true with `path` extended when the object is in it. */
bool findInStateSet(osg::StateSet* stateSet, const osg::Referenced* object, std::string& path)
{
    const std::string here = join(path, "stateset");
    if (stateSet == object)
    {
        path = here;
        return true;
    }
    for (const auto& entry : stateSet->getAttributeList())
        if (entry.second.first.get() == object)
        {
            path = join(here, attributeStep(entry.second.first.get()));
            return true;
        }
    const osg::StateSet::TextureAttributeList& textures = stateSet->getTextureAttributeList();
    for (unsigned int unit = 0; unit < textures.size(); ++unit)
        for (const auto& entry : textures[unit])
            if (entry.second.first.get() == object)
            {
                path = join(here, textureStep(unit, entry.second.first.get()));
                return true;
            }
    for (const auto& entry : stateSet->getUniformList())
        if (entry.second.first.get() == object)
        {
            path = join(here, "uniform:" + entry.first);
            return true;
        }
    return false;
}

// Depth first search with path as the way to this node. A node with several parents is searched
// once, under the first parent met, so a shared object gets the first path found.
bool findBelow(osg::Node* node, const osg::Referenced* object, std::string& path, std::set<const osg::Node*>& seen)
{
    if (!seen.insert(node).second)
        return false;
    if (node == object)
        return true;
    if (osg::StateSet* stateSet = node->getStateSet())
    {
        // Works on a copy, so a failed search leaves the caller's path as it was.
        std::string candidate = path;
        if (findInStateSet(stateSet, object, candidate))
        {
            path = candidate;
            return true;
        }
    }
    if (osg::Group* group = node->asGroup())
        for (unsigned int i = 0; i < group->getNumChildren(); ++i)
        {
            std::string candidate = join(path, std::to_string(i));
            if (group->getChild(i) && findBelow(group->getChild(i), object, candidate, seen))
            {
                path = candidate;
                return true;
            }
        }
    return false;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// Takes digits only, without sign or blanks. At most nine of them keeps the number below
// 1000000000, which fits an unsigned int.
bool readIndex(const std::string& text, unsigned int& index)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return false;
    index = static_cast<unsigned int>(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

std::string fullClassName(const osg::Object* object)
{
    return std::string(object->libraryName()) + "::" + object->className();
}

/** One step from `current`; null when the step leads nowhere. */
osg::Referenced* step(osg::Referenced* current, const std::string& step)
{
    unsigned int index = 0;
    // A step of digits alone is a child index. An index beyond the children, or a current object
    // that is no group, gives null.
    if (readIndex(step, index))
    {
        osg::Group* group = dynamic_cast<osg::Group*>(current);
        return group && index < group->getNumChildren() ? group->getChild(index) : nullptr;
    }
    if (step == "stateset")
    {
        osg::Node* node = dynamic_cast<osg::Node*>(current);
        return node ? node->getStateSet() : nullptr;
    }
    // The remaining kinds of step start from a state set, so they are valid only after a stateset
    // step or when one is current already.
    osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(current);
    if (!stateSet)
        return nullptr;
    if (step.compare(0, 8, "uniform:") == 0)
        return stateSet->getUniform(step.substr(8));
    if (step.compare(0, 10, "attribute:") == 0)
    {
        // the class name holds "::", so the member is after the last ':'
        const std::string rest = step.substr(10);
        const std::size_t colon = rest.rfind(':');
        unsigned int member = 0;
        if (colon == std::string::npos || !readIndex(rest.substr(colon + 1), member))
            return nullptr;
        const std::string className = rest.substr(0, colon);
        for (const auto& entry : stateSet->getAttributeList())
            if (entry.second.first.valid() && entry.second.first->getMember() == member &&
                fullClassName(entry.second.first.get()) == className)
                return entry.second.first.get();
        return nullptr;
    }
    if (step.compare(0, 8, "texture:") == 0)
    {
        const std::string rest = step.substr(8);
        // Here the first colon counts, since the unit ends there and the class name after it has
        // colons of its own: 0:osg::Texture2D splits into 0 and osg::Texture2D.
        const std::size_t colon = rest.find(':');
        unsigned int unit = 0;
        if (colon == std::string::npos || !readIndex(rest.substr(0, colon), unit))
            return nullptr;
        const std::string className = rest.substr(colon + 1);
        const osg::StateSet::TextureAttributeList& textures = stateSet->getTextureAttributeList();
        if (unit >= textures.size())
            return nullptr;
        for (const auto& entry : textures[unit])
            if (entry.second.first.valid() && fullClassName(entry.second.first.get()) == className)
                return entry.second.first.get();
    }
    return nullptr;
}

} // namespace

// The path is cleared even when nothing is found. An empty path with a true result means the root
// itself, so the result must be checked and not the path.
bool ObjectPath::find(osg::Node* root, const osg::Referenced* object, std::string& path)
{
    path.clear();
    if (!root || !object)
        return false;
    std::set<const osg::Node*> seen;
    return findBelow(root, object, path, seen);
}

osg::Referenced* ObjectPath::resolve(osg::Node* root, const std::string& path)
{
    osg::Referenced* current = root;
    if (path.empty())
        return current;
    for (const std::string& part : split(path, '/'))
    {
        // Catches a null root as well as a step that led nowhere; the steps after it are not
        // tried.
        if (!current)
            return nullptr;
        current = step(current, part);
    }
    return current;
}

} // namespace osgField

#include <zel/SceneReach.h>

#include <osg/Group>
#include <osg/StateAttribute>
#include <osg/StateSet>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zel {
namespace reach {

namespace {

/** The nodes an object hangs from: itself for a node, the users of a state
 *  set, the users of the state sets holding an attribute. */
std::vector<const osg::Node*> startNodes(const osg::Referenced* object)
{
    std::vector<const osg::Node*> nodes;
    if (const osg::Node* node = dynamic_cast<const osg::Node*>(object))
        nodes.push_back(node);
    else if (const osg::StateSet* stateSet = dynamic_cast<const osg::StateSet*>(object))
        nodes.insert(nodes.end(), stateSet->getParents().begin(), stateSet->getParents().end());
    else if (const osg::StateAttribute* attribute = dynamic_cast<const osg::StateAttribute*>(object))
        for (const osg::StateSet* stateSet : attribute->getParents())
            nodes.insert(nodes.end(), stateSet->getParents().begin(), stateSet->getParents().end());
    return nodes;
}

} // namespace

bool isUnder(const osg::Referenced* object, const osg::Node* root)
{
    if (!object || !root)
        return false;
    std::vector<const osg::Node*> pending = startNodes(object);
    std::unordered_set<const osg::Node*> seen(pending.begin(), pending.end());
    while (!pending.empty())
    {
        const osg::Node* node = pending.back();
        pending.pop_back();
        if (node == root)
            return true;
        for (const osg::Group* parent : node->getParents())
            if (seen.insert(parent).second)
                pending.push_back(parent);
    }
    return false;
}

bool pathFrom(const osg::Node* root, osg::Node* node, osg::NodePath& path)
{
    path.clear();
    if (!root || !node)
        return false;
    // breadth first upwards; `below` remembers through which child each
    // parent was reached, to walk the path back down from the root
    std::unordered_map<const osg::Node*, osg::Node*> below;
    below[node] = nullptr;
    std::vector<osg::Node*> level{node};
    while (!level.empty() && below.find(root) == below.end())
    {
        std::vector<osg::Node*> next;
        for (osg::Node* current : level)
            for (osg::Group* parent : current->getParents())
                if (below.emplace(parent, current).second)
                    next.push_back(parent);
        level.swap(next);
    }
    auto top = below.find(root);
    if (top == below.end())
        return false;
    path.push_back(const_cast<osg::Node*>(root));
    for (osg::Node* step = top->second; step; step = below[step])
        path.push_back(step);
    return true;
}

} // namespace reach
} // namespace zel

/*
 * Counts the contents of a sub-tree in two passes over it: OSG's own StatsVisitor first, then
 * ClassAndTextureCounter for what that leaves out. Both add to one SceneStatistics, which the
 * second holds by reference, so the result must outlive the counter.
 */
#include "dialogs/SceneStatistics.h"

#include <osg/Geode>
#include <osg/NodeVisitor>
#include <osg/StateSet>
#include <osg/Texture>
#include <osgUtil/Statistics>

#include <set>

namespace {

/** What osgUtil::StatsVisitor does not count: nodes by class, textures and
 *  the memory of their images. Follows the same paths (all children, the
 *  default masks). */
class ClassAndTextureCounter : public osg::NodeVisitor
{
public:
    explicit ClassAndTextureCounter(SceneStatistics& statistics)
        : osg::NodeVisitor(osg::NodeVisitor::TRAVERSE_ALL_CHILDREN), _statistics(statistics)
    {
    }

    void apply(osg::Node& node) override
    {
        // Drawables are nodes too and arrive here; they are left out of the class counts, but
        // their state sets still count below.
        if (!node.asDrawable())
        {
            SceneStatistics::Count& count = _statistics.nodesByClass[node.className()];
            ++count.drawn;
            // insert tells whether the node is new. A Geode under two parents is applied twice:
            // drawn 2, distinct 1.
            if (_nodes.insert(&node).second)
                ++count.distinct;
        }
        if (osg::StateSet* stateSet = node.getStateSet())
            countTextures(*stateSet);
        traverse(node);
    }

private:
    void countTextures(osg::StateSet& stateSet)
    {
        const osg::StateSet::TextureAttributeList& units = stateSet.getTextureAttributeList();
        for (const auto& unit : units)
            for (const auto& entry : unit)
            {
                // A texture unit's list can hold attributes that are not textures; asTexture gives
                // null for those.
                osg::Texture* texture = entry.second.first.valid() ? entry.second.first->asTexture() : nullptr;
                if (!texture)
                    continue;
                ++_statistics.textures.drawn;
                if (_textures.insert(texture).second)
                    ++_statistics.textures.distinct;
                for (unsigned int i = 0; i < texture->getNumImages(); ++i)
                    if (const osg::Image* image = texture->getImage(i))
                    {
                        // Images have a set of their own because textures can share them: two
                        // textures with the same 1000-byte image, each reached once, add 2000 to
                        // drawn and 1000 to distinct.
                        _statistics.imageBytes.drawn += image->getTotalSizeInBytesIncludingMipmaps();
                        if (_images.insert(image).second)
                            _statistics.imageBytes.distinct += image->getTotalSizeInBytesIncludingMipmaps();
                    }
            }
    }

    SceneStatistics& _statistics;
    std::set<const osg::Node*> _nodes;
    std::set<const osg::Texture*> _textures;
    std::set<const osg::Image*> _images;
};

} // namespace

SceneStatistics SceneStatistics::of(osg::Node* node)
{
    SceneStatistics statistics;
    if (!node)
        return statistics;

    osg::ref_ptr<osgUtil::StatsVisitor> stats = new osgUtil::StatsVisitor;
    node->accept(*stats);
    // Has to come before the vertex and primitive counts are read: the traversal only collects the
    // drawables, and this call adds up their figures.
    stats->totalUpStats();
    statistics.drawables = {stats->_numInstancedDrawable, stats->_drawableSet.size()};
    statistics.vertices = {stats->_instancedStats._vertexCount, stats->_uniqueStats._vertexCount};
    statistics.stateSets = {stats->_numInstancedStateSet, stats->_statesetSet.size()};
    for (const auto& entry : stats->_instancedStats.getPrimitiveCountMap())
        statistics.primitivesByMode[entry.first].drawn = entry.second;
    for (const auto& entry : stats->_uniqueStats.getPrimitiveCountMap())
        statistics.primitivesByMode[entry.first].distinct = entry.second;

    ClassAndTextureCounter counter(statistics);
    // Takes over the first pass's mode, so that both passes visit the same children and their
    // counts can be compared.
    counter.setTraversalMode(stats->getTraversalMode());
    node->accept(counter);
    return statistics;
}

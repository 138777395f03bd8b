#pragma once

#include <zel/PostEffect.h>

#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace zel {

/** The post effects, drawn in the order they were added. */
class PostFXManager : public osg::Referenced
{
public:
    static PostFXManager* instance();

    /** Install the effects on the viewer (after it is realised). */
    void setViewer(osgProducer::Viewer* viewer);
    osgProducer::Viewer* getViewer() const { return _viewer.get(); }

    void addEffect(PostEffect* effect);
    unsigned int getNumEffects() const { return static_cast<unsigned int>(_effects.size()); }
    PostEffect* getEffect(unsigned int index) const;
    std::string getEffectName(unsigned int index) const;

    /** The "PostFXManager { ... }" section: one block per effect, in order.
     *  Reading offers each block to the effects that have not read one yet,
     *  in order, so two effects of a kind take the blocks of their kind in
     *  turn; blocks no effect takes are skipped. */
    bool write(osgDB::Output& output) const;
    bool read(osgDB::Input& input);

protected:
    PostFXManager();
    ~PostFXManager() override;

private:
    osg::ref_ptr<osgProducer::Viewer> _viewer;
    std::vector<osg::ref_ptr<PostEffect>> _effects;
};

} // namespace zel

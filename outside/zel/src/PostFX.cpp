/*
 * Keeps effects in the order they were added and gets the viewer to each of them, whichever comes
 * first: setViewer passes it to those already listed, addEffect to a newcomer. The fader and
 * motion blur classes merely store what they are given. Their write methods, like the manager's,
 * output nothing yet return true, and the read methods consume nothing and return false.
 */
#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>

namespace zel {

PostFXManager* PostFXManager::instance()
{
    // Built on the first call; the static pointer's own reference keeps it alive when callers drop
    // theirs.
    static osg::ref_ptr<PostFXManager> manager = new PostFXManager;
    return manager.get();
}

PostFXManager::PostFXManager() = default;
PostFXManager::~PostFXManager() = default;

void PostFXManager::setViewer(osgProducer::Viewer* viewer)
{
    _viewer = viewer;
    for (auto& effect : _effects)
        effect->apply(viewer);
}

void PostFXManager::addEffect(PostEffect* effect)
{
    if (!effect)
        return;
    _effects.push_back(effect);
    if (_viewer.valid())
        effect->apply(_viewer.get());
}

PostEffect* PostFXManager::getEffect(unsigned int index) const
{
    // With two effects, index 2 gives null, which getEffectName turns into an empty string.
    return index < _effects.size() ? _effects[index].get() : nullptr;
}

std::string PostFXManager::getEffectName(unsigned int index) const
{
    PostEffect* effect = getEffect(index);
    return effect ? effect->getEffectName() : std::string();
}

bool PostFXManager::write(osgDB::Output&) const { return true; }
bool PostFXManager::read(osgDB::Input&) { return false; }

FaderEffect::FaderEffect() = default;
FaderEffect::~FaderEffect() = default;
void FaderEffect::setEnable(bool flag) { _enable = flag; }
void FaderEffect::setColor(const osg::Vec4& colour) { _color = colour; }
void FaderEffect::apply(osgProducer::Viewer* viewer) { _viewer = viewer; }
bool FaderEffect::write(osgDB::Output&) const { return true; }
bool FaderEffect::read(osgDB::Input&) { return false; }

MotionBlurEffect::MotionBlurEffect() = default;
MotionBlurEffect::~MotionBlurEffect() = default;
void MotionBlurEffect::setEnable(bool flag) { _enable = flag; }
void MotionBlurEffect::setPersistence(double persistence) { _persistence = persistence; }
void MotionBlurEffect::apply(osgProducer::Viewer* viewer) { _viewer = viewer; }
void MotionBlurEffect::reset() {}
bool MotionBlurEffect::write(osgDB::Output&) const { return true; }
bool MotionBlurEffect::read(osgDB::Input&) { return false; }

} // namespace zel

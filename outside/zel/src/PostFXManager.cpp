/*
 * Applies a list of effects to a viewer and saves or restores their settings as one nested block.
 * An effect's place in the list is its render order. When reading, each entry is offered to the
 * effects in turn until one takes it.
 */
#include <zel/PostFXManager.h>

#include "SettingsIO.h"

namespace zel {

PostFXManager* PostFXManager::instance()
{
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
    // Must come before push_back: the size is then the new effect's own index, 0 for the first.
    effect->setRenderOrderNum(static_cast<int>(_effects.size()));
    _effects.push_back(effect);
    if (_viewer.valid())
        effect->apply(_viewer.get());
}

PostEffect* PostFXManager::getEffect(unsigned int index) const
{
    return index < _effects.size() ? _effects[index].get() : nullptr;
}

std::string PostFXManager::getEffectName(unsigned int index) const
{
    PostEffect* effect = getEffect(index);
    return effect ? effect->getEffectName() : std::string();
}

bool PostFXManager::write(osgDB::Output& output) const
{
    settings::beginBlock(output, "PostFXManager");
    for (const auto& effect : _effects)
        effect->write(output);
    settings::endBlock(output);
    return true;
}

bool PostFXManager::read(osgDB::Input& input)
{
    int entry = 0;
    if (!settings::enterBlock(input, "PostFXManager", entry))
        return false;
    // An effect that has read its entry is passed over, so two of one kind take two entries in
    // list order.
    std::vector<bool> done(_effects.size(), false);
    while (settings::inBlock(input, entry))
    {
        bool taken = false;
        for (std::size_t i = 0; i < _effects.size() && !taken; ++i)
            if (!done[i] && _effects[i]->read(input))
                done[i] = taken = true;
        // An entry nobody takes has to be stepped over, or the loop would not get past it.
        if (!taken)
            settings::skipEntry(input);
    }
    settings::leaveBlock(input, entry);
    return true;
}

} // namespace zel

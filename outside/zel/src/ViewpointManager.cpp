#include <zel/ViewpointManager.h>

namespace zel {

ViewpointManager* ViewpointManager::instance()
{
    static osg::ref_ptr<ViewpointManager> manager = new ViewpointManager;
    return manager.get();
}

ViewpointManager::ViewpointManager() = default;
ViewpointManager::~ViewpointManager() = default;

Viewpoint* ViewpointManager::getViewpoint(unsigned int index)
{
    return index < _viewpoints.size() ? &_viewpoints[index] : nullptr;
}

void ViewpointManager::addViewpoint(const Viewpoint& viewpoint) { _viewpoints.push_back(viewpoint); }

void ViewpointManager::removeViewpoint(unsigned int index)
{
    if (index < _viewpoints.size())
        _viewpoints.erase(_viewpoints.begin() + index);
}

bool ViewpointManager::write(osgDB::Output&) const { return true; }
bool ViewpointManager::read(osgDB::Input&) { return false; }

} // namespace zel

#include <zel/SceneEditManager.h>

#include <osg/Group>

namespace zel {

SceneEditManager* SceneEditManager::instance()
{
    static osg::ref_ptr<SceneEditManager> manager = new SceneEditManager;
    return manager.get();
}

SceneEditManager::SceneEditManager() = default;
SceneEditManager::~SceneEditManager() = default;

bool SceneEditManager::getNewNodeState(osg::Referenced* object) const { return dynamic_cast<osg::Group*>(object) != nullptr; }
bool SceneEditManager::getImportNodeState(osg::Referenced* object) const { return dynamic_cast<osg::Group*>(object) != nullptr; }
bool SceneEditManager::getCopyState(osg::Referenced* object) const { return dynamic_cast<osg::Node*>(object) != nullptr; }
bool SceneEditManager::getRemoveState(osg::Referenced*) const { return false; }
bool SceneEditManager::getOptimizeState(osg::Referenced* object) const { return dynamic_cast<osg::Node*>(object) != nullptr; }

bool SceneEditManager::getPasteState(osg::Referenced* clipboard, osg::Referenced* object) const
{
    return dynamic_cast<osg::Node*>(clipboard) && dynamic_cast<osg::Group*>(object);
}

std::vector<std::string> SceneEditManager::getAddableNameList(osg::Referenced*) const { return {}; }
bool SceneEditManager::addChild(osg::Referenced*, osg::Referenced*, int) const { return false; }

} // namespace zel

#include <zel/ReflectorManager.h>

namespace zel {

namespace {
ReflectorManager* liveInstance = nullptr;
}

ReflectorManager::ReflectorManager() { liveInstance = this; }

ReflectorManager::~ReflectorManager()
{
    if (liveInstance == this)
        liveInstance = nullptr;
}

ReflectorManager* ReflectorManager::instance() { return liveInstance; }

} // namespace zel

#include <zel/ReflectorManager.h>

#include <osgIntrospection/Reflection.h>

#include <osg/Notify>

namespace osgField {
void declareFieldReflectors();
}

namespace zel {

void declareZelReflectors();

namespace {
ReflectorManager* liveInstance = nullptr;
}

ReflectorManager::ReflectorManager()
{
    liveInstance = this;
    // Reflection data failing to load leaves fewer rows in the inspector,
    // never a program that cannot start.
    try
    {
        osgIntrospection::Reflection::initialize();
        declareZelReflectors();
        osgField::declareFieldReflectors();
    }
    catch (const std::exception& error)
    {
        OSG_WARN << "zel::ReflectorManager: " << error.what() << std::endl;
    }
}

ReflectorManager::~ReflectorManager()
{
    if (liveInstance == this)
        liveInstance = nullptr;
}

ReflectorManager* ReflectorManager::instance() { return liveInstance; }

} // namespace zel

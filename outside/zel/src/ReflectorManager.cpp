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
    // declared with OSG's classes when the first of them is asked for: a
    // run that inspects nothing reads none of OSG's serializer plugins.
    // Reflection data failing to load leaves fewer rows in the inspector,
    // never a program that cannot start.
    osgIntrospection::Reflection::declareWhenLoaded([]() {
        try
        {
            declareZelReflectors();
            osgField::declareFieldReflectors();
        }
        catch (const std::exception& error)
        {
            OSG_WARN << "zel::ReflectorManager: " << error.what() << std::endl;
        }
    });
}

ReflectorManager::~ReflectorManager()
{
    if (liveInstance == this)
        liveInstance = nullptr;
}

ReflectorManager* ReflectorManager::instance() { return liveInstance; }

} // namespace zel

#pragma once

#include <osg/Referenced>

namespace zel {

/** Owns the reflection data for the run: creating it loads the descriptions of
 *  OSG's classes and of the managers' own; one per run. */
class ReflectorManager : public osg::Referenced
{
public:
    ReflectorManager();

    /** The one live instance, or null. */
    static ReflectorManager* instance();

protected:
    ~ReflectorManager() override;
};

} // namespace zel

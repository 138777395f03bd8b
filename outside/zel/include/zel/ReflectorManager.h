#pragma once

#include <osg/Referenced>

namespace zel {

/** Owns the reflection data for the run: creating it adds the descriptions of
 *  the managers' and the fields' classes to those of OSG's, which are read
 *  when the first reflected type is asked for; one per run. */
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

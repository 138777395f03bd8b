#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>
#include <osgIntrospection/Value.h>

#include <vector>

namespace osgIntrospection {
class PropertyInfo;
}

/** One value the inspector stored into an object, with the value it
 *  replaced: enough to put either back later. It keeps the object alive. */
struct PropertyChange
{
    osg::ref_ptr<osg::Referenced> object;
    const osgIntrospection::PropertyInfo* info = nullptr;
    int arrayIndex = 0;
    std::vector<osgIntrospection::Value> indices;
    osgIntrospection::Value before;
    osgIntrospection::Value after;

    /** Stores `value` through the setter that fits the property (simple,
     *  array item or one index); false when the reflection layer refused. */
    static bool store(osg::Referenced* object, const osgIntrospection::PropertyInfo& info, int arrayIndex,
                      const std::vector<osgIntrospection::Value>& indices, const osgIntrospection::Value& value);
    /** The value the getter gives, empty when there is none. */
    static osgIntrospection::Value read(osg::Referenced* object, const osgIntrospection::PropertyInfo& info,
                                        int arrayIndex, const std::vector<osgIntrospection::Value>& indices);

    void undo() const { store(object.get(), *info, arrayIndex, indices, before); }
    void redo() const { store(object.get(), *info, arrayIndex, indices, after); }
};

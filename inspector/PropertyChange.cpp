/*
 * Reads and writes one reflected property, picking the accessor by the property's shape. Both
 * functions test the shapes in the same order, so a value from read() goes back through the
 * matching setter in store(). A std::exception ends here as a logged warning, and the caller sees
 * false or an empty Value.
 */
#include "inspector/PropertyChange.h"

#include <osg/Notify>
#include <osgIntrospection/PropertyInfo.h>

using osgIntrospection::PropertyInfo;
using osgIntrospection::Value;

bool PropertyChange::store(osg::Referenced* object, const PropertyInfo& info, int arrayIndex,
                           const std::vector<Value>& indices, const Value& value)
{
    try
    {
        Value instance(object);
        if (info.isSimple())
            info.setValue(instance, value);
        else if (info.isArray())
            info.setArrayItem(instance, arrayIndex, value);
        else if (info.isIndexed() && info.getNumIndices() == 1)
        {
            // The reflection call wants an index list it may modify, and `indices` is const.
            std::vector<Value> copy = indices;
            info.setIndexedValue(instance, copy, value);
        }
        else
            return false;
        return true;
    }
    catch (const std::exception& error)
    {
        OSG_WARN << "Scenewright: cannot set " << info.getName() << ": " << error.what() << std::endl;
        return false;
    }
}

Value PropertyChange::read(osg::Referenced* object, const PropertyInfo& info, int arrayIndex,
                           const std::vector<Value>& indices)
{
    // A property without a getter is no error: it gives an empty Value and logs nothing.
    if (!info.canGet())
        return Value();
    try
    {
        Value instance(object);
        if (info.isSimple())
            return info.getValue(instance);
        if (info.isArray())
            return info.getArrayItem(instance, arrayIndex);
        if (info.isIndexed() && info.getNumIndices() == 1)
        {
            std::vector<Value> copy = indices;
            return info.getIndexedValue(instance, copy);
        }
    }
    catch (const std::exception& error)
    {
        OSG_WARN << "Scenewright: cannot read " << info.getName() << ": " << error.what() << std::endl;
    }
    return Value();
}

#pragma once

#include "document/SceneStep.h"
#include "inspector/PropertyChange.h"

#include <algorithm>
#include <vector>

/** The values one edit in the inspector stored ("Set Matrix"). */
class PropertyStep : public SceneStep
{
public:
    PropertyStep(const wxString& propertyName, const std::vector<PropertyChange>& changes)
        : SceneStep("Set " + propertyName, SHOWS_PROPERTIES), _changes(changes)
    {
        osg::Referenced* object = changes.empty() ? nullptr : changes.front().object.get();
        setFocus(object, object);
    }

    bool Do() override
    {
        for (const PropertyChange& change : _changes)
            change.redo();
        return true;
    }

    bool Undo() override
    {
        for (auto change = _changes.rbegin(); change != _changes.rend(); ++change)
            change->undo();
        return true;
    }

    std::vector<osg::ref_ptr<osg::Referenced>> touched() const override
    {
        std::vector<osg::ref_ptr<osg::Referenced>> objects;
        for (const PropertyChange& change : _changes)
            if (std::find(objects.begin(), objects.end(), change.object) == objects.end())
                objects.push_back(change.object);
        return objects;
    }

private:
    std::vector<PropertyChange> _changes;
};

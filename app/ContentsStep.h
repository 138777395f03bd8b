#pragma once

#include "app/OwnerContents.h"
#include "app/SceneStep.h"

#include <vector>

/** A structural change of the scene (New Node, Paste, Import, Optimize,
 *  Remove, a move): what each object it touched held before and after. */
class ContentsStep : public SceneStep
{
public:
    explicit ContentsStep(const wxString& name)
        : SceneStep(name, SHOWS_STRUCTURE)
    {
    }

    /** Call with the owners before the change... */
    void takeBefore(osg::Referenced* owner) { _before.emplace_back(owner); }
    /** ...and once more after it, for each owner taken before. */
    void takeAfter()
    {
        _after.clear();
        for (const OwnerContents& before : _before)
            _after.emplace_back(before.getOwner());
    }

    bool Do() override
    {
        for (const OwnerContents& contents : _after)
            contents.restore();
        return true;
    }

    bool Undo() override
    {
        for (auto contents = _before.rbegin(); contents != _before.rend(); ++contents)
            contents->restore();
        return true;
    }

private:
    std::vector<OwnerContents> _before;
    std::vector<OwnerContents> _after;
};

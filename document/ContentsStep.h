#pragma once

#include "document/OwnerContents.h"
#include "document/SceneStep.h"

#include <vector>

class SceneDocument;

/** A structural change of the scene (New Node, Paste, Import, Optimize,
 *  Remove, a move): what each object it touched held before and after. */
class ContentsStep : public SceneStep
{
public:
    /** `document` holds the root, for a change that replaces the scene. */
    ContentsStep(const wxString& name, SceneDocument* document)
        : SceneStep(name, SHOWS_STRUCTURE), _document(document)
    {
    }

    /** Call with the owners before the change (null for the document's
     *  root)... */
    void takeBefore(osg::Referenced* owner)
    {
        if (owner)
            _before.emplace_back(owner);
        else
            _before.emplace_back(_document);
    }
    /** ...and once more after it, for each owner taken before. */
    void takeAfter()
    {
        _after.clear();
        for (const OwnerContents& before : _before)
        {
            if (before.getOwner())
                _after.emplace_back(before.getOwner());
            else
                _after.emplace_back(_document);
        }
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

    std::vector<osg::ref_ptr<osg::Referenced>> touched() const override
    {
        std::vector<osg::ref_ptr<osg::Referenced>> owners;
        for (const OwnerContents& contents : _before)
            owners.push_back(contents.getOwner() ? contents.getOwner() : contents.getScene());
        return owners;
    }

private:
    SceneDocument* _document;
    std::vector<OwnerContents> _before;
    std::vector<OwnerContents> _after;
};

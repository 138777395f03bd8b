#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>

#include <wx/cmdproc.h>

#include <vector>

/** One change the user made, which the history can take back (Undo) and
 *  carry out again (Do). The change itself is made by the command that
 *  records the step; the step holds references to every object it needs,
 *  so nothing it touches is freed while it is kept. */
class SceneStep : public wxCommand
{
public:
    /** What must be shown again after the step was undone or done again. */
    enum Shows
    {
        SHOWS_PROPERTIES, ///< values of one object: its rows and labels
        SHOWS_STRUCTURE,  ///< the scene graph: the scene tree is rebuilt
        SHOWS_FIELDS      ///< the fields: the field tree is rebuilt
    };

    SceneStep(const wxString& name, Shows shows)
        : wxCommand(true, name), _shows(shows)
    {
    }

    Shows shows() const { return _shows; }

    /** The object to make current after Undo (`undone`) or Do; null for none. */
    osg::Referenced* focus(bool undone) const { return undone ? _focusUndone.get() : _focusDone.get(); }
    void setFocus(osg::Referenced* done, osg::Referenced* undone)
    {
        _focusDone = done;
        _focusUndone = undone;
    }

    /** The objects whose contents or values the step changes. */
    virtual std::vector<osg::ref_ptr<osg::Referenced>> touched() const = 0;

private:
    Shows _shows;
    osg::ref_ptr<osg::Referenced> _focusDone;
    osg::ref_ptr<osg::Referenced> _focusUndone;
};

#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>

class Scenewright;
class wxBookCtrlEvent;
class wxCommandEvent;
class wxTreeEvent;

namespace osg {
class Node;
}

namespace zel {
class SelectionManager;
}

/** The current object and how a choice travels: tree → inspector and
 *  highlight, pick in the view → tree, inspector navigation → tree; and the
 *  Edit commands enabled as the choice allows. */
class SelectionRouting
{
public:
    SelectionRouting(Scenewright& frame, zel::SelectionManager* selection);

    osg::Referenced* getCurrentObject() const { return _current.get(); }
    /** Makes `object` current and chooses it where a window lists it; with
     *  `force` even when it is current already. */
    void setCurrentObject(osg::Referenced* object, bool force);
    /** Makes `object` current without choosing it in any window. */
    void keepCurrentObject(osg::Referenced* object) { _current = object; }
    /** A pick in the view (or null for none). */
    void picked(osg::Node* node);
    /** The text above the inspector: the current object's address, its
     *  references and its class. */
    void updateObjectInfo();
    void enableEditCommands();

private:
    void bringForward(osg::Referenced* object);
    void clearSelection();
    /** An Edit command's menu item and, with `tool`, its tool-bar button. */
    void enableCommand(int id, bool enable, bool tool);

    void onTreeSelectionChanged(wxTreeEvent& event);
    void onFieldTreeSelectionChanged(wxTreeEvent& event);
    void onTreeItemMenu(wxTreeEvent& event);
    void onPageChanged(wxBookCtrlEvent& event);
    void onPropGridObjectChanged(wxCommandEvent& event);

    Scenewright& _frame;
    osg::ref_ptr<zel::SelectionManager> _selection;
    osg::ref_ptr<osg::Referenced> _current;
};

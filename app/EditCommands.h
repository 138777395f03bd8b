#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>

#include <string>
#include <vector>

class Scenewright;
class SceneDocument;
class wxCommandEvent;

namespace osg {
class Group;
}

/** The Edit menu's commands on the scene's structure: a new object under
 *  the current one, copy a node and paste a deep copy of it or the node
 *  itself (an instance) under a group, optimise a sub tree. */
class EditCommands
{
public:
    EditCommands(Scenewright& frame, SceneDocument& document);

    /** What Copy Item kept, for the Paste commands. */
    osg::Referenced* getClipboardObject() const { return _clipboard.get(); }

private:
    void onCopyItem(wxCommandEvent& event);
    void onPasteItem(wxCommandEvent& event);
    void onPasteItemAsInstance(wxCommandEvent& event);
    void onNewNode(wxCommandEvent& event);
    void onOptimize(wxCommandEvent& event);

    /** The group chosen in the scene tree; null for none. */
    osg::Group* chosenGroup() const;
    /** The status bar says which rigs' skinning a paste switched off. */
    void reportRigs(const std::vector<std::string>& lines);

    Scenewright& _frame;
    SceneDocument& _document;
    osg::ref_ptr<osg::Referenced> _clipboard;
};

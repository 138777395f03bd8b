#pragma once

#include <wx/arrstr.h>
#include <osg/Node>
#include <osg/ref_ptr>
#include <zel/SafeScene.h>

#include <wx/string.h>

class Scenewright;
class SceneDocument;
class wxCommandEvent;

namespace osg {
class Group;
}

/** The File menu's commands on the scene's file: New, Open, Save, Save As
 *  and the recent files; Import File, which reads a file into the scene;
 *  and the unsaved-changes question the commands that leave a scene ask. */
class SceneFileCommands
{
public:
    SceneFileCommands(Scenewright& frame, SceneDocument& document);

    /** Reads the scene of `path` (or takes the one read while the toolkit
     *  started) with its fields; the user is told what failed or was left
     *  out. False when it could not be read. */
    bool loadScene(const wxString& path);
    /** Writes the scene and its fields to `path`; the user is told why a
     *  save failed. */
    bool saveScene(const wxString& path);
    /** Save As: the save dialog, the overwrite question, the save; true
     *  when the scene was saved. */
    bool saveAs();
    /** When the scene is modified, asks "Save changes to NAME?": Yes saves
     *  (Save As for a new scene), No goes on, Cancel stops. True when the
     *  command that asked may go on. */
    bool askToSave();
    /** Open for a file chosen elsewhere than the open dialog: the question,
     *  then the load. False when the user stopped it or it did not load. */
    bool openFile(const wxString& path);
    /** Reads `path` and adds it under `group` as one step; the user is told
     *  what failed. */
    bool importFile(osg::Group* group, const wxString& path);
    /** Reads `paths` and adds what could be read under `group`, in order,
     *  as one step; the user is told what failed. */
    bool importFiles(osg::Group* group, const wxArrayString& paths);

private:
    /** Reads the scene of `fileName` safely, with a progress window that
     *  shows when it takes long; `report.cancelled` when the user gave up. */
    osg::ref_ptr<osg::Node> readScene(const wxString& fileName, zel::SafeScene::Report& report);

    void onNew(wxCommandEvent& event);
    void onOpen(wxCommandEvent& event);
    void onSave(wxCommandEvent& event);
    void onSaveAs(wxCommandEvent& event);
    void onRecentFile(wxCommandEvent& event);
    void onImportFile(wxCommandEvent& event);

    Scenewright& _frame;
    SceneDocument& _document;
};

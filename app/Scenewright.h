#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>
#include <osgProducer/Viewer.h>

#include "document/SceneListener.h"
#include "viewer/wxOsgViewerWindow.h"

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/treebase.h>
#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxMenu;
class wxNotebook;
class wxBookCtrlEvent;
class wxSplitterWindow;
class wxTextCtrl;
class wxTreeEvent;
class wxOsgTreeCtrl;
class wxOsgTreeSearchCtrl;
class wxOsgPropGrid;
class wxOsgViewerWindow;
class wxZelFieldTreeCtrl;
class wxZelNewNodeDialog;
class wxZelNewFieldDialog;
class wxZelFieldConnectDialog;
class wxOsgOptimizeDialog;
class SceneHistory;
class SceneDocument;
class CommandLineOptions;
class SceneTreeView;
class FieldsPageView;
class InspectorView;
class StatisticsView;
class ShaderView;
class wxOsgStatisticsDialog;
class ViewerSceneView;
class SceneFileCommands;
class EditCommands;
class TreeEditCommands;
class HistoryCommands;
class FieldEditCommands;
class SettingsCommands;
class ViewCommands;
class SelectionRouting;
class FrameLoop;
class KeptMessages;
class SceneRecovery;

namespace osg {
class ArgumentParser;
class Group;
class Node;
}

namespace zel {
class ProducerManager;
class ViewManager;
class ViewpointManager;
class SelectionManager;
class PostFXManager;
} // namespace zel

/** The main frame: the scene, managers and fields trees above the property
 *  grid, the menus and tool bar. The 3D view is a window of its own
 *  (wxOsgViewerWindow). The scene is the document's (SceneDocument); the
 *  frame's windows follow it as its views, the frame's title among them.
 *  The commands are families of their own (SceneFileCommands, EditCommands,
 *  ...), each binding its menu ids; the current object is SelectionRouting's,
 *  the viewer and its frames FrameLoop's; the frame keeps the windows, the
 *  menus and the wiring. */
class Scenewright : public wxFrame, public SceneListener
{
public:
    /** Command ids of the menus and tools; the toolkit's own for Exit and About. */
    enum
    {
        ID_NEW = 1,
        ID_OPEN,
        ID_SAVE,
        ID_SAVE_AS,
        ID_OPEN_CAMERA_CONFIG,
        ID_OPEN_SETTINGS,
        ID_SAVE_SETTINGS,
        ID_SAVE_SETTINGS_AS,
        ID_SAVE_IMAGE_AS,
        ID_REFRESH_TREE,
        ID_NEW_NODE,
        ID_IMPORT_FILE,
        ID_NEW_FIELD,
        ID_CONNECT_FIELD,
        ID_DISCONNECT_FIELD,
        ID_REMOVE_ITEM,
        ID_COPY_ITEM,
        ID_PASTE_ITEM,
        ID_PASTE_ITEM_AS_INSTANCE,
        ID_OPTIMIZE,
        ID_STORE_VIEW,
        ID_RESTORE_VIEW,
        ID_VIEW_ALL,
        ID_VIEWPOINT_ADD,
        ID_VIEWPOINT_REMOVE,
        ID_VIEWPOINT_LOAD,
        ID_VIEWPOINT_SAVE,
        ID_WINDOW_PRODUCER,
        ID_WINDOW_VIEW,
        ID_WINDOW_VIEW_ANIMATION,
        ID_WINDOW_SELECTION,
        ID_WINDOW_POSTFX,
        ID_WINDOW_DISPLAY,
        ID_WINDOW_MESSAGE,
        ID_NOTEBOOK,
        ID_SCENE_TREE,
        ID_MANAGERS_TREE,
        ID_FIELD_TREE,
        ID_PROP_GRID,
        ID_RECENT_FILE_FIRST = 5050,
        ID_RECENT_FILE_LAST = 5058,
        ID_MANIPULATOR_FIRST = 4352,
        ID_MANIPULATOR_LAST = 4480,
        ID_VIEWPOINT_FIRST = 4608,
        ID_VIEWPOINT_LAST = 4736,
        ID_FRAME_TIMER = 1000,
        ID_UNDO = wxID_UNDO,
        ID_REDO = wxID_REDO,
        // commands beyond the original menus keep clear of the ones above
        ID_FIND = 48,
        ID_WINDOW_STATISTICS = 49,
        ID_EDIT_SHADER_SOURCE = 50
    };

    /** Tool id of the property grid's Add Field tool. */
    static const int ID_ADD_FIELD_TOOL = 15;

    /** Notebook pages. */
    enum Page
    {
        PAGE_SCENE = 0,
        PAGE_MANAGERS = 1,
        PAGE_FIELDS = 2
    };

    Scenewright();
    ~Scenewright() override;

    /** Parses the command line, loads the first loadable scene, sets the
     *  titles and shows the frame. False ends the program at once. */
    bool processCommandLine(int argc, char** argv);

    const wxString& getAppName() const { return _appName; }
    const wxString& getSceneFileName() const;
    SceneDocument& getDocument() const { return *_document; }

    // scene files
    bool loadScene(const wxString& path);
    bool saveScene(const wxString& path);
    /** Open for a file chosen outside the open dialog (a drop, a second
     *  copy's command line): the unsaved-changes question, then the load.
     *  False when it was not opened. */
    bool openScene(const wxString& path);
    /** Import File of `paths` under `group`, in order, as one step. */
    bool importScenes(osg::Group* group, const wxArrayString& paths);
    /** Files the desktop hands over (another copy's command line): the
     *  frame comes to the front and opens the first as Open does. Files
     *  that come while it still asks or reads wait their turn; only the
     *  newest waits. */
    void openFromDesktop(const std::vector<std::string>& files);
    /** From now on a modified scene is copied for the next start should
     *  the program die (SceneRecovery); a copy a run that died left is
     *  offered back once the event loop runs. For the program's own run,
     *  not for a frame made by a test. */
    void keepRecoveryCopies();

    // settings files, camera configuration, snapshots
    bool loadSettings(const wxString& path, bool startup);
    /** The managers' part of loadSettings: no window is refreshed. */
    bool readSettings(const wxString& path, bool startup);
    bool saveSettings(const wxString& path);
    void loadCameraConfig(const wxString& path);
    /** The default settings file ("DefalutSettings" in the configuration). */
    static wxString defaultSettingsFile();

    // menus rebuilt from the managers
    void rebuildManipulatorMenu();
    void rebuildViewpointMenu();

    // viewer and frame loop (FrameLoop)
    void createViewer(const wxString* configFile);
    bool stepFrame();
    /** Milliseconds from one frame's start to the next's; 0 draws frames
     *  one after another (FrameLoop::setInterval). */
    void setFrameInterval(int milliseconds);
    /** Draws the scene read while the toolkit started once, before the
     *  rest of the editor is made. */
    void showPreloadedScene();

    // the history of changes and the unsaved-changes question
    SceneHistory* getHistory() const;
    /** The scene differs from the file it was last saved to (or from the
     *  new or opened scene). */
    bool isModified() const;
    /** When the scene is modified, asks "Save changes to NAME?": Yes saves
     *  (Save As for a new scene), No goes on, Cancel stops. True when the
     *  command that asked may go on. */
    bool askToSave();
    /** Removes the object of a scene tree item from the object of the item
     *  above it; false when it cannot (the root, an object of no scene). */
    bool removeTreeItem(const wxTreeItemId& item);
    /** Moves (or, with `instance`, adds once more) the node of a scene tree
     *  item under the group of another item; the status bar says why when
     *  it refuses. */
    bool moveTreeItem(const wxTreeItemId& item, const wxTreeItemId& target, bool instance);

    // frame
    /** The title and the Undo and Redo tools follow the document. */
    void sceneChanged(const SceneChange& change) override;
    void updateTitle();
    void buildManagersTree();
    void refreshManagerDialogs();

    // selection (SelectionRouting)
    void setCurrentObject(osg::Referenced* object, bool force);
    osg::Referenced* getCurrentObject() const;
    /** Makes `object` current without choosing it in any window: for the
     *  command that shows it itself, or lets go of the current object. */
    void keepCurrentObject(osg::Referenced* object);
    void updateObjectInfo();
    /** The object the windows now show as chosen: the statistics follow it. */
    void currentObjectShown(osg::Referenced* object);
    /** The statistics window, made on first call. */
    wxOsgStatisticsDialog* getStatisticsDialog();
    /** The shader editor and the logs of what it applied. */
    ShaderView* getShaderView() const { return _shaderView.get(); }
    /** After each frame the viewer drew: the shader editor reads its logs. */
    void frameDrawn();
    /** Start-up work the user does not wait for (the reflection data):
     *  left until the scene tree has been painted once, so that the editor
     *  is seen first, and done then in the first idle. Run at once once the
     *  start is finished. */
    void afterFirstPaint(std::function<void()> work);
    /** Does the work left by afterFirstPaint now, when it has not been done:
     *  for what needs it before the first paint (the inspector). */
    void finishStart();
    /** The Edit commands enabled as the current object and the clipboard allow. */
    void enableEditCommands();
    /** Remove Item can take the scene tree's chosen item from the one above it. */
    bool canRemoveChosenItem() const;
    /** Called by the selection manager after a pick in the view. */
    static void onSelectionPicked(void* userData, osg::Node* node);

    // access for tests and for windows of the program
    osgProducer::Viewer* getViewer() const;
    wxOsgViewerWindow* getViewerWindow() const;
    wxOsgTreeCtrl* getSceneTree() const { return _sceneTree; }
    wxOsgTreeSearchCtrl* getSceneSearch() const { return _sceneSearch; }
    wxOsgTreeCtrl* getManagersTree() const { return _managersTree; }
    wxZelFieldTreeCtrl* getFieldTree() const { return _fieldTree; }
    wxOsgPropGrid* getPropGrid() const { return _propGrid; }
    wxNotebook* getNotebook() const { return _notebook; }
    wxSplitterWindow* getSplitter() const { return _splitter; }
    wxTextCtrl* getObjectInfo() const { return _objectInfo; }
    wxFileHistory& getRecentFiles() { return _recentFiles; }
    wxMenu* getEditMenu() const { return _editMenu; }
    wxMenu* getViewMenu() const { return _viewMenu; }
    wxMenu* getViewpointMenu() const { return _viewpointMenu; }
    osg::Referenced* getClipboardObject() const;
    /** The command dialogs, made on first use. */
    wxZelNewFieldDialog* getNewFieldDialog();
    wxZelFieldConnectDialog* getFieldConnectDialog();
    wxZelNewNodeDialog* getNewNodeDialog();
    wxOsgOptimizeDialog* getOptimizeDialog();

    /** The viewer window says it is closing by itself: end the run as Exit. */
    void onViewerWindowClosing();

private:
    /** The camera configuration and the stereo the command line asks for;
     *  a file that cannot be used is an error of `arguments`. */
    void applyViewerOptions(const CommandLineOptions& options, osg::ArgumentParser& arguments);
    /** Plays the animation path of `file` with the view animation's control
     *  manipulator, looping; a file without a path is an error of
     *  `arguments`. */
    void playAnimationPath(const std::string& file, osg::ArgumentParser& arguments);

    /** Once the first scene has been read: the managers, the document, the
     *  viewer and the default settings, then the scene's first picture.
     *  What they say is kept in `early` for the message window. Done once;
     *  at the start, as soon as the read has ended. */
    void drawFirstScene(std::unique_ptr<KeptMessages>& early, bool& defaultsRead);
    void createMenus();
    void createToolBar();
    void createControls();
    void createDialogs();
    void applyDefaultGeometry();

    // one dialog of the Window menu or of a command: shown and hidden by
    // its toggle, its layout kept under its group, reloaded from its manager
    // before showing. It is made when first needed (its toggle, its
    // command), or at start when it was shown at the last exit: a dialog
    // never opened costs neither start-up time nor its widgets' memory.
    struct ManagedDialog
    {
        int toggleId;
        wxString group;
        bool positionOnly;
        std::function<wxTopLevelWindow*()> make;
        std::function<void(wxTopLevelWindow*)> reload;
        wxTopLevelWindow* window;
    };
    void addManagedDialog(int toggleId, const wxString& group, bool positionOnly,
                          std::function<wxTopLevelWindow*()> make,
                          std::function<void(wxTopLevelWindow*)> reload);
    /** The dialog's window, made (and its layout restored) on first call. */
    wxTopLevelWindow* makeDialog(ManagedDialog& dialog);
    wxTopLevelWindow* dialogOf(const wxString& group);
    /** The dialog's window when it has been made, else null. */
    wxTopLevelWindow* madeDialog(const wxString& group) const;
    void saveLayout();
    void onSceneTreePaint(wxPaintEvent& event);

    // event handlers
    void onClose(wxCloseEvent& event);
    void onExit(wxCommandEvent& event);
    void onAbout(wxCommandEvent& event);
    void onWindowToggle(wxCommandEvent& event);
    void onRefreshTree(wxCommandEvent& event);
    void onRemoveItem(wxCommandEvent& event);

    wxMenu* _fileMenu = nullptr;
    wxMenu* _recentMenu = nullptr;
    wxMenu* _editMenu = nullptr;
    wxMenu* _viewMenu = nullptr;
    wxMenu* _viewpointMenu = nullptr;
    wxSplitterWindow* _splitter = nullptr;
    wxNotebook* _notebook = nullptr;
    wxOsgTreeCtrl* _sceneTree = nullptr;
    wxOsgTreeSearchCtrl* _sceneSearch = nullptr;
    wxOsgTreeCtrl* _managersTree = nullptr;
    wxZelFieldTreeCtrl* _fieldTree = nullptr;
    wxTextCtrl* _objectInfo = nullptr;
    wxOsgPropGrid* _propGrid = nullptr;
    std::vector<ManagedDialog> _dialogs;
    /** What afterFirstPaint left; done once the start is finished. */
    std::vector<std::function<void()>> _startWork;
    bool _startFinished = false;
    bool _finishQueued = false;
    /** openFromDesktop is asking or reading; the files that came meanwhile. */
    bool _openingFromDesktop = false;
    bool _desktopFilesWaiting = false;
    std::vector<std::string> _waitingDesktopFiles;

    osg::ref_ptr<zel::ProducerManager> _producerManager;
    osg::ref_ptr<zel::ViewManager> _viewManager;
    osg::ref_ptr<zel::ViewpointManager> _viewpointManager;
    osg::ref_ptr<zel::SelectionManager> _selectionManager;
    osg::ref_ptr<zel::PostFXManager> _postFXManager;

    wxString _appName;
    wxFileHistory _recentFiles;
    std::unique_ptr<FrameLoop> _frameLoop;
    std::unique_ptr<SceneDocument> _document;
    std::unique_ptr<ViewerSceneView> _viewerView;
    std::unique_ptr<SceneTreeView> _sceneTreeView;
    std::unique_ptr<FieldsPageView> _fieldsView;
    std::unique_ptr<InspectorView> _inspectorView;
    std::unique_ptr<StatisticsView> _statisticsView;
    std::unique_ptr<ShaderView> _shaderView;
    std::unique_ptr<SettingsCommands> _settingsCommands;
    std::unique_ptr<SceneFileCommands> _fileCommands;
    std::unique_ptr<EditCommands> _editCommands;
    std::unique_ptr<TreeEditCommands> _treeEditCommands;
    std::unique_ptr<HistoryCommands> _historyCommands;
    std::unique_ptr<FieldEditCommands> _fieldCommands;
    std::unique_ptr<ViewCommands> _viewCommands;
    std::unique_ptr<SelectionRouting> _selectionRouting;
    std::unique_ptr<SceneRecovery> _recovery;

    wxDECLARE_EVENT_TABLE();
};

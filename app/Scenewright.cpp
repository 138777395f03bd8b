/*
 * Builds the editor's main window, starts the managers, the document and the viewer, and hands
 * nearly all later work to command objects and views. The constructor makes the windows while a
 * scene is still being read; drawFirstScene then creates the managers and the document, which
 * everything made after it relies on. Changes come back through the document's listeners, of which
 * the frame is one, and the chosen object goes through _selectionRouting. Dialogs are entries of
 * one table, made when first wanted. Work queued for the end of the start runs once, in
 * finishStart, and the destructor takes the parts down in a fixed order.
 */
#include "app/Scenewright.h"

#include "app/CommandLineOptions.h"
#include "app/EditCommands.h"
#include "app/FieldEditCommands.h"
#include "app/FieldsPageView.h"
#include "app/FrameLoop.h"
#include "app/HistoryCommands.h"
#include "app/InspectorView.h"
#include "app/ShaderView.h"
#include "app/StatisticsView.h"
#include "app/SceneFileCommands.h"
#include "app/SceneFileDrop.h"
#include "app/SceneRecovery.h"
#include "app/SceneTreeDrop.h"
#include "app/ScenePreload.h"
#include "app/SceneTreeView.h"
#include "app/SelectionRouting.h"
#include "app/SettingsCommands.h"
#include "app/ToolImages.h"
#include "app/TreeEditCommands.h"
#include "app/ViewCommands.h"
#include "app/ViewerSceneView.h"
#include "document/SceneChange.h"
#include "document/SceneDocument.h"
#include "document/SceneHistory.h"
#include "messages/KeptMessages.h"
#include "desktop/Utf8Text.h"
#include "desktop/WindowGeometry.h"
#include "dialogs/AnimationPathFile.h"
#include "dialogs/wxOsgOptimizeDialog.h"
#include "dialogs/wxZelProducerDialog.h"
#include "dialogs/wxOsgMessageDialog.h"
#include "dialogs/wxOsgStatisticsDialog.h"
#include "dialogs/wxZelDisplayDialog.h"
#include "dialogs/wxZelPostFXDialog.h"
#include "dialogs/wxZelSelectionDialog.h"
#include "dialogs/wxZelViewAnimCtrlDialog.h"
#include "dialogs/wxZelViewDialog.h"
#include "dialogs/wxZelNewNodeDialog.h"
#include "fields/wxZelFieldConnectDialog.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "fields/wxZelNewFieldDialog.h"
#include "inspector/wxOsgPropGrid.h"
#include "resource/Resources.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "scenetree/wxOsgTreeSearchCtrl.h"
#include "viewer/wxOsgViewerWindow.h"

#include <osg/ArgumentParser>
#include <osg/Version>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgField/Field.h>
#include <osgField/Manager.h>
#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/propgrid/manager.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <type_traits>

// The range entry catches every id from ID_WINDOW_PRODUCER to ID_WINDOW_MESSAGE, so an id put
// between the two reaches onWindowToggle as well. ID_WINDOW_STATISTICS has an entry of its own.
wxBEGIN_EVENT_TABLE(Scenewright, wxFrame)
    EVT_CLOSE(Scenewright::onClose)
    EVT_MENU(wxID_EXIT, Scenewright::onExit)
    EVT_MENU(wxID_ABOUT, Scenewright::onAbout)
    EVT_MENU_RANGE(Scenewright::ID_WINDOW_PRODUCER, Scenewright::ID_WINDOW_MESSAGE, Scenewright::onWindowToggle)
    EVT_MENU(Scenewright::ID_WINDOW_STATISTICS, Scenewright::onWindowToggle)
    EVT_MENU(Scenewright::ID_REFRESH_TREE, Scenewright::onRefreshTree)
    EVT_MENU(Scenewright::ID_REMOVE_ITEM, Scenewright::onRemoveItem)
wxEND_EVENT_TABLE()

namespace {

/** The steps the history keeps; the oldest go first. */
const int historySteps = 500;

} // namespace

// _recentFiles keeps up to nine files, whose menu ids count up from ID_RECENT_FILE_FIRST; the
// eight ids after that one must stay free for them.
Scenewright::Scenewright()
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX |
                  wxTAB_TRAVERSAL),
      _recentFiles(9, ID_RECENT_FILE_FIRST)
{
    // named from the executable now, not once the command line is read:
    // the viewer window is titled from it before the rest is made
    if (wxTheApp && wxTheApp->argc > 0)
        _appName = wxString::FromUTF8(osgDB::getStrippedName(wxTheApp->argv[0].utf8_string()).c_str());

    // the editor's windows are made while the scene named on the command
    // line is still being read: they need nothing of OSG's but the display
    // settings, which the read does not use. The scene is drawn as soon as
    // the read has ended, between two of them.
    _frameLoop.reset(new FrameLoop(*this));
    SetIcon(ToolImages::appIcon());
    std::unique_ptr<KeptMessages> early;
    bool defaultsRead = false;
    const std::function<void()> windows[] = {
        [this]() { _frameLoop->createViewerWindow(); },
        // the message window, made with the rest of the start, is laid out
        // from these; the other dialogs parse their layouts once made
        []() { registerOsgLayouts(); },
        [this]() { createMenus(); },
        [this]() {
            createToolBar();
            CreateStatusBar(1);
        },
        [this]() { createControls(); },
    };
    // A null _document means the first scene has not been drawn, so drawFirstScene runs once
    // whichever step it follows. If the read ends while createMenus runs, for example, the scene
    // is drawn before the tool bar and the controls exist; nothing drawFirstScene calls may count
    // on those.
    for (const std::function<void()>& make : windows)
    {
        make();
        if (!_document && ScenePreload::ready())
            drawFirstScene(early, defaultsRead);
    }
    // Reached with no document when the read outlasted all five steps. From here on _document, the
    // managers and early are set, and the code below uses them unchecked.
    if (!_document)
        drawFirstScene(early, defaultsRead);

    _sceneTree->Bind(wxEVT_PAINT, &Scenewright::onSceneTreePaint, this);
    // Takes the selection manager from drawFirstScene and is made before the commands and views.
    // Picks that come in earlier are dropped by onSelectionPicked, which tests for it.
    _selectionRouting.reset(new SelectionRouting(*this, _selectionManager.get()));
    // files from the desktop: dropped on the frame they open, on a group's
    // item of the scene tree they are imported there
    SetDropTarget(new SceneFileDrop(*this));
    _sceneTree->SetDropTarget(new SceneTreeDrop(*this, *_sceneTree));
    // The command objects that are given *_document hold on to a document made once and replaced
    // by none here, which is why the destructor resets them before it.
    _fileCommands.reset(new SceneFileCommands(*this, *_document));
    _editCommands.reset(new EditCommands(*this, *_document));
    _treeEditCommands.reset(new TreeEditCommands(*this, *_document));
    _historyCommands.reset(new HistoryCommands(*this, *_document));
    _fieldCommands.reset(new FieldEditCommands(*this, *_document));
    _viewCommands.reset(new ViewCommands(*this));
    // The document is given a bare pointer to the frame; the destructor takes it back before the
    // document goes.
    _document->addListener(this);
    _document->getHistory()->SetEditMenu(_editMenu);
    _document->getHistory()->SetMenuStrings();
    // the inspector writes values itself; the document keeps them as steps,
    // unless they are settings of the view rather than of the scene
    _propGrid->setChangeListener([this](const wxString& name, const std::vector<PropertyChange>& changes) {
        _document->recordProperties(name, changes);
    });
    // Here the grid hands over the change as a function instead of making it first, so the
    // document is the one to carry it out as part of a step.
    _propGrid->setContentsListener([this](const wxString& name, osg::Referenced* owner, osg::Referenced* object,
                                          const std::function<bool()>& change) {
        _document->changeContents(name, owner, object, change);
    });

    // the message window takes the streams from whoever has them and gives
    // them back at its end: they must be the program's own again by then
    early->stop();
    // The order is stop, make the dialogs, replay: createDialogs ends by making the message
    // window, so the kept text is replayed when there is a window to receive it.
    createDialogs();
    early->replay();

    buildManagersTree();
    rebuildManipulatorMenu();
    _viewerView.reset(new ViewerSceneView(*_document, _producerManager.get()));
    _sceneTreeView.reset(new SceneTreeView(*_document, _sceneTree));
    _fieldsView.reset(new FieldsPageView(*_document, _fieldTree));
    _inspectorView.reset(new InspectorView(*_document, _propGrid));
    // The function is asked anew at each use, so a statistics dialog made or hidden later is
    // noticed without telling the view.
    _statisticsView.reset(new StatisticsView(*_document, [this]() -> wxOsgStatisticsDialog* {
        // a window not made yet is not shown: asking makes none
        auto* dialog = static_cast<wxOsgStatisticsDialog*>(madeDialog("/wxOsgStatisticsDialog/"));
        return dialog && dialog->IsShown() ? dialog : nullptr;
    }));
    _shaderView.reset(new ShaderView(*_document, this));
    // The menu item acts on whatever is chosen at the time of the click. The cast gives null for
    // no object or one of another class, and then nothing happens; the handler below greys the
    // item out by the same test.
    Bind(wxEVT_MENU,
         [this](wxCommandEvent&) {
             if (osg::Shader* shader = dynamic_cast<osg::Shader*>(getCurrentObject()))
                 _shaderView->edit(shader);
         },
         ID_EDIT_SHADER_SOURCE);
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) { event.Enable(dynamic_cast<osg::Shader*>(getCurrentObject()) != nullptr); },
         ID_EDIT_SHADER_SOURCE);
    setCurrentObject(nullptr, true);
    // The default settings were read before _dialogs had entries and before _viewCommands was
    // made, so the dialogs, the field tree and the viewpoint menu catch up with them here.
    if (defaultsRead)
    {
        refreshManagerDialogs();
        rebuildViewpointMenu();
    }

    // Comes last so that the frames the loop draws from now on find the commands, the routing and
    // the views in place.
    _frameLoop->start();
}

// The order of the resets matters: what refers to the document goes before it, the document goes
// before the managers, and the frame loop, which holds the viewer, goes last.
Scenewright::~Scenewright()
{
    // No further frame may start while the parts it would call are being taken away.
    _frameLoop->stop();
    // what the windows still send while they go reaches no command
    SetEvtHandlerEnabled(false);
    // Both a timer and a listener of the document, it holds references to the frame and the
    // document and so has to go while both are whole.
    _recovery.reset();
    _viewCommands.reset();
    _fieldCommands.reset();
    _historyCommands.reset();
    _treeEditCommands.reset();
    _editCommands.reset();
    _fileCommands.reset();
    _settingsCommands.reset();
    // the views go first; the steps let go of the objects they kept while
    // the managers still live
    _shaderView.reset();
    // _statisticsView was made with a function that captures the frame and searches _dialogs, so
    // it goes while the frame's members still exist.
    _statisticsView.reset();
    _inspectorView.reset();
    _fieldsView.reset();
    _sceneTreeView.reset();
    _viewerView.reset();
    if (_document)
        _document->removeListener(this);
    // The history goes with the document, and with it the last references its steps hold.
    _document.reset();
    // Get(false) returns the configuration only if there is one and creates none. The path is set
    // to the root because createMenus loads the recent files from there; another path would lose
    // them at the next start.
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->SetPath("/");
        _recentFiles.Save(*config);
    }
    // The function and the user data must be the same pair drawFirstScene registered. Left in
    // place, the entry would have the selection manager call into a destroyed frame if the manager
    // outlives it.
    _selectionManager->removeSelectionChangedFunc(&Scenewright::onSelectionPicked, this);
    _selectionRouting.reset();
    _postFXManager = nullptr;
    _selectionManager = nullptr;
    _viewpointManager = nullptr;
    _viewManager = nullptr;
    _producerManager = nullptr;
    // getViewer and getViewerWindow test for this pointer and return null once it is gone, so a
    // late caller gets no viewer instead of a dangling one.
    _frameLoop.reset();
}

// Brings up the least that a first frame needs: the managers, the document, the settings commands
// and the viewer. On return early holds the messages kept since the viewer was made, and
// defaultsRead tells whether the default settings file was read. Setting _document is also the
// sign to the constructor that this has run, so it must not be called a second time.
void Scenewright::drawFirstScene(std::unique_ptr<KeptMessages>& early, bool& defaultsRead)
{
    // the read is done before the editor makes OSG objects of its own
    ScenePreload::finish();
    _producerManager = zel::ProducerManager::instance();
    _viewManager = zel::ViewManager::instance();
    _viewpointManager = zel::ViewpointManager::instance();
    _selectionManager = zel::SelectionManager::instance();
    _postFXManager = zel::PostFXManager::instance();
    // The callback is a static function, so the frame travels as the user data and is cast back in
    // onSelectionPicked.
    _selectionManager->addSelectionChangedFunc(&Scenewright::onSelectionPicked, this);
    // The two effects are added before the default settings are read and before buildManagersTree
    // lists the manager's effects; one added after that would be missing from the Managers page.
    _postFXManager->addEffect(new zel::MotionBlurEffect);
    _postFXManager->addEffect(new zel::FaderEffect);
    _document.reset(new SceneDocument(historySteps));
    // Needed before the other command objects, because readSettings a few lines down goes through
    // it.
    _settingsCommands.reset(new SettingsCommands(*this));

    // the first frame needs nothing of the rest of the editor
    createViewer(nullptr);
    // what the default settings and the first frame say belongs in the
    // message window, made after them
    early.reset(new KeptMessages);
    // Read before the scene is shown, so that its first frame already has the default settings
    // applied.
    defaultsRead = readSettings(defaultSettingsFile(), true);
    showPreloadedScene();
}

// Builds the menu bar and the frame's own key table. Most items here are only labels and ids; who
// handles an id is decided in the event table, in the constructor or in the command objects.
void Scenewright::createMenus()
{
    _fileMenu = new wxMenu;
    _fileMenu->Append(ID_NEW, "&New\tCtrl-N", "New scene");
    _fileMenu->Append(ID_OPEN, "&Open...\tCtrl-O", "Open a scene file");
    _fileMenu->AppendSeparator();
    _fileMenu->Append(ID_SAVE, "&Save\tCtrl-S", "Save the scene file");
    _fileMenu->Append(ID_SAVE_AS, "Save As...", "Save the scene file as the specified file name");
    _fileMenu->AppendSeparator();
    _fileMenu->Append(ID_OPEN_CAMERA_CONFIG, "Open Camera Config...", "Open a camera configulation file");
    _fileMenu->AppendSeparator();
    _fileMenu->Append(ID_OPEN_SETTINGS, "Open Settings...", "Open a settings file");
    _fileMenu->AppendSeparator();
    _fileMenu->Append(ID_SAVE_SETTINGS, "Save Settings", "Save the current settings");
    _fileMenu->Append(ID_SAVE_SETTINGS_AS, "Save Settings As...",
                      "Save the current settings  as the specified file name");
    _fileMenu->AppendSeparator();
    _fileMenu->Append(ID_SAVE_IMAGE_AS, "Save Image As...", "Capture a snapshot ans save it");
    _fileMenu->AppendSeparator();
    _recentMenu = new wxMenu;
    _fileMenu->AppendSubMenu(_recentMenu, "&Recent Files", wxEmptyString);
    // The submenu is attached before Load, so that the files read from the configuration appear in
    // it. With no configuration the submenu starts out empty.
    _recentFiles.UseMenu(_recentMenu);
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->SetPath("/");
        _recentFiles.Load(*config);
    }
    _fileMenu->AppendSeparator();
    _fileMenu->Append(wxID_EXIT, "E&xit\tAlt-X", "Quit this program");

    _editMenu = new wxMenu;
    _editMenu->Append(ID_REFRESH_TREE, "Refresh Tree", "Refresh tree");
    _editMenu->AppendSeparator();
    _editMenu->Append(ID_NEW_NODE, "New Node...\tInsert", "Add a new node");
    _editMenu->Append(ID_IMPORT_FILE, "&Import File...\tCtrl-I", "Import a file");
    _editMenu->AppendSeparator();
    _editMenu->Append(ID_NEW_FIELD, "New Field...", "Add a new field");
    _editMenu->Append(ID_CONNECT_FIELD, "Connect Field To...", "Connect field to");
    _editMenu->Append(ID_DISCONNECT_FIELD, "Disconnect Field", "Disconnect field");
    _editMenu->AppendSeparator();
    _editMenu->Append(ID_REMOVE_ITEM, "Remove Item\tDelete", "Remove the item");
    _editMenu->Append(ID_COPY_ITEM, "&Copy Item\tCtrl-C", "Copy the item");
    _editMenu->Append(ID_PASTE_ITEM, "&Paste Item\tCtrl-P", "Paste the item");
    _editMenu->Append(ID_PASTE_ITEM_AS_INSTANCE, "Paste Item As Instance", "Paste the item as an instance");
    _editMenu->AppendSeparator();
    _editMenu->Append(ID_EDIT_SHADER_SOURCE, "Edit &Source...\tCtrl+E", "Edit the chosen shader's source");
    _editMenu->Append(ID_OPTIMIZE, "&Optimize Sub Tree...\tCtrl+O", "Optimize the sub tree");
    _editMenu->AppendSeparator();
    _editMenu->Append(ID_UNDO, "&Undo\tCtrl+Z", "Take back the last change");
    _editMenu->Append(ID_REDO, "&Redo\tCtrl+Shift+Z", "Make the change taken back again");

    _viewMenu = new wxMenu;
    _viewMenu->AppendSeparator();
    _viewMenu->Append(ID_STORE_VIEW, _("Store View"), wxEmptyString);
    _viewMenu->Append(ID_RESTORE_VIEW, _("Restore View"), wxEmptyString);
    _viewMenu->Append(ID_VIEW_ALL, "View All", "View all scene");
    _viewMenu->AppendSeparator();
    _viewMenu->Append(ID_FIND, "&Find...\tCtrl+F", "Find objects in the scene tree by class or name");

    _viewpointMenu = new wxMenu;
    _viewpointMenu->Append(ID_VIEWPOINT_ADD, _("Add..."), wxEmptyString);
    _viewpointMenu->Append(ID_VIEWPOINT_REMOVE, _("Remove..."), wxEmptyString);
    _viewpointMenu->AppendSeparator();
    _viewpointMenu->Append(ID_VIEWPOINT_LOAD, _("Load..."), wxEmptyString);
    _viewpointMenu->Append(ID_VIEWPOINT_SAVE, _("Save..."), wxEmptyString);
    _viewpointMenu->AppendSeparator();

    wxMenu* windowMenu = new wxMenu;
    windowMenu->Append(ID_WINDOW_PRODUCER, _("&Producer...\tF5"), _("Show Producer Settings dialog"));
    windowMenu->Append(ID_WINDOW_VIEW, _("&View...\tF6"), _("Show View Settings dialog"));
    windowMenu->Append(ID_WINDOW_VIEW_ANIMATION, _("View &Animation...\tF7"), _("Show Animation Controler"));
    windowMenu->Append(ID_WINDOW_SELECTION, _("&Selection...\tF8"), _("Show Selection Settings dialog"));
    windowMenu->Append(ID_WINDOW_POSTFX, _("Post&FX...\tF9"), _("Show PostFX Settings dialog"));
    windowMenu->Append(ID_WINDOW_DISPLAY, _("&Display...\tF10"), _("Show Display Settings dialog"));
    windowMenu->Append(ID_WINDOW_MESSAGE, _("&Message...\tF11"), _("Show OSG Message dialog"));
    windowMenu->Append(ID_WINDOW_STATISTICS, _("S&tatistics...\tF12"),
                       _("Show the counts of the chosen node's sub-tree"));

    wxMenu* helpMenu = new wxMenu;
    helpMenu->Append(wxID_ABOUT, "&About...", "Show about dialog");

    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(_fileMenu, "&File");
    menuBar->Append(_editMenu, "&Edit");
    menuBar->Append(_viewMenu, "&View");
    menuBar->Append(_viewpointMenu, _("View&point"));
    menuBar->Append(windowMenu, _("&Window"));
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);

    // Open and Optimize Sub Tree both carry Ctrl+O; the key opens a scene.
    // The toolkit leaves such a tie to chance, a table of the frame's own is
    // consulted before the menus.
    // Redo's second key
    wxAcceleratorEntry keys[] = {wxAcceleratorEntry(wxACCEL_CTRL, 'O', ID_OPEN),
                                 wxAcceleratorEntry(wxACCEL_CTRL, 'Y', ID_REDO)};
    // The 2 is the length of keys; an entry added to the array without raising it would be
    // ignored.
    SetAcceleratorTable(wxAcceleratorTable(2, keys));
}

// The tools reuse the ids of the menu items, so one handler serves both and an id needs no code of
// its own here. The size is set before the first tool is added.
void Scenewright::createToolBar()
{
    wxToolBar* toolBar = CreateToolBar();
    toolBar->SetToolBitmapSize(wxSize(16, 16));
    auto add = [toolBar](int id, ToolImages::Image image, const char* help) {
        toolBar->AddTool(id, wxEmptyString, ToolImages::get(image), help);
    };
    add(ID_NEW, ToolImages::New, "New scene");
    add(ID_OPEN, ToolImages::Open, "Open a scene file");
    add(ID_SAVE, ToolImages::Save, "Save the scene file");
    toolBar->AddSeparator();
    add(ID_REFRESH_TREE, ToolImages::Refresh, "Refresh tree");
    add(ID_NEW_NODE, ToolImages::NewNode, "Add a new node");
    add(ID_IMPORT_FILE, ToolImages::Import, "Import a file");
    add(ID_REMOVE_ITEM, ToolImages::Remove, "Remove the item");
    add(ID_COPY_ITEM, ToolImages::Copy, "Copy the item");
    add(ID_PASTE_ITEM, ToolImages::Paste, "Paste the item");
    toolBar->AddSeparator();
    add(ID_WINDOW_VIEW, ToolImages::ViewSettings, "Show View Settings dialog");
    add(ID_WINDOW_VIEW_ANIMATION, ToolImages::ViewAnimation, "Show View Animation Controler");
    add(ID_WINDOW_PRODUCER, ToolImages::ProducerSettings, "Show Producer Settings dialog");
    toolBar->AddSeparator();
    add(ID_UNDO, ToolImages::Undo, "Take back the last change");
    add(ID_REDO, ToolImages::Redo, "Make the change taken back again");
    // Undo and redo start disabled because a new history has no step to take back or make again.
    toolBar->EnableTool(ID_UNDO, false);
    toolBar->EnableTool(ID_REDO, false);
    // Has to follow the last tool added; until then the tools are not laid out.
    toolBar->Realize();
}

// Builds the two panes: the notebook with the Scene Graph, Managers and Fields pages above, the
// object's info line and the property grid below. The geometry is settled at the end, when there
// is something to split.
void Scenewright::createControls()
{
    wxBoxSizer* frameSizer = new wxBoxSizer(wxHORIZONTAL);
    _splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D,
                                     "splitter");
    // A minimum above zero keeps either pane from being dragged shut, which would unsplit the
    // window.
    _splitter->SetMinimumPaneSize(128);

    _notebook = new wxNotebook(_splitter, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    // the Scene Graph page: the search box above the tree
    // made at a size of its own: laid out smaller than the search box, the
    // tree's scroll bars would get less than nothing, which GTK rejects with
    // a critical message
    const wxSize pageSize(200, 300);
    wxPanel* scenePage = new wxPanel(_notebook, wxID_ANY, wxDefaultPosition, pageSize,
                                     wxTAB_TRAVERSAL | wxNO_BORDER, "sceneGraphPage");
    _sceneTree = new wxOsgTreeCtrl(scenePage, ID_SCENE_TREE, wxDefaultPosition, pageSize,
                                   wxTR_HAS_BUTTONS, wxDefaultValidator, "treeCtrl");
    // Made after the tree because it is given the tree to search; the sizer below still places it
    // on top.
    _sceneSearch = new wxOsgTreeSearchCtrl(scenePage, wxID_ANY, _sceneTree);
    // keys typed in the scene tree begin a search
    _sceneTree->setTypingHandler([this](const wxString& typed) { _sceneSearch->open(typed); });
    wxBoxSizer* scenePageSizer = new wxBoxSizer(wxVERTICAL);
    scenePageSizer->Add(_sceneSearch, 0, wxEXPAND);
    // The proportion of 1 gives the tree all the height the search box leaves, while the box, at
    // 0, keeps its own.
    scenePageSizer->Add(_sceneTree, 1, wxEXPAND);
    scenePage->SetSizer(scenePageSizer);
    _managersTree = new wxOsgTreeCtrl(_notebook, ID_MANAGERS_TREE, wxDefaultPosition, wxDefaultSize,
                                      wxTR_HAS_BUTTONS, wxDefaultValidator, "treeCtrl");
    _fieldTree = new wxZelFieldTreeCtrl(_notebook, ID_FIELD_TREE, wxDefaultPosition, wxDefaultSize,
                                        wxTR_HAS_BUTTONS, wxDefaultValidator, "treeCtrl");
    _notebook->AddPage(scenePage, "Scene Graph", true);
    _notebook->AddPage(_managersTree, "Managers");
    _notebook->AddPage(_fieldTree, "Fields");

    wxPanel* panel = new wxPanel(_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    wxBoxSizer* panelSizer = new wxBoxSizer(wxVERTICAL);
    _objectInfo = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    _propGrid = new wxOsgPropGrid(panel, ID_PROP_GRID, wxDefaultPosition, wxDefaultSize,
                                  wxPG_TOOLBAR | wxPG_DESCRIPTION | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER |
                                      wxTAB_TRAVERSAL,
                                  "propGrid");
    panelSizer->Add(_objectInfo, 0, wxEXPAND);
    panelSizer->Add(_propGrid, 1, wxEXPAND);
    panel->SetSizer(panelSizer);

    // One eight-point font is set on each control by name. A font set on a parent after its
    // children are made would not reach them reliably, and a control added to these pages has to
    // join this list to match.
    wxFont small = GetFont();
    small.SetPointSize(8);
    for (wxWindow* window : {static_cast<wxWindow*>(_sceneTree), static_cast<wxWindow*>(_sceneSearch),
                             static_cast<wxWindow*>(_managersTree),
                             static_cast<wxWindow*>(_fieldTree), static_cast<wxWindow*>(_objectInfo),
                             static_cast<wxWindow*>(_propGrid)})
        window->SetFont(small);

    // the Add Field tool, enabled by the row chosen in the grid
    if (wxToolBar* gridTools = _propGrid->GetToolBar())
    {
        gridTools->AddSeparator();
        gridTools->AddTool(ID_ADD_FIELD_TOOL, wxEmptyString, ToolImages::get(ToolImages::NewNode), "Add Field");
        // Starts disabled, as no row is chosen yet; the grid's tool bar needs its own Realize to
        // show the added tool.
        gridTools->EnableTool(ID_ADD_FIELD_TOOL, false);
        gridTools->Realize();
    }

    frameSizer->Add(_splitter, 1, wxEXPAND | wxFIXED_MINSIZE);
    SetSizer(frameSizer);
    // Makes the sizer's smallest size the lower limit of the frame and resizes the frame to fit,
    // which is why the default geometry is applied after it.
    frameSizer->SetSizeHints(this);

    wxConfigBase* config = wxConfigBase::Get(false);
    long sash = config ? config->Read("/Scenewright/SplitterPos", 200L) : 200L;
    applyDefaultGeometry();
    // The sash counts pixels from the top, so the fallback of 200 gives the notebook a height of
    // 200. The frame gets its default size first, so that there is room to split, and then
    // whatever size was saved.
    _splitter->SplitHorizontally(_notebook, panel, static_cast<int>(sash));
    restoreWindowGeometry(this, "/Scenewright/", false);
    // Set a second time because restoring the geometry can resize the frame, and a sash that did
    // not fit the earlier size may have been moved.
    _splitter->SetSashPosition(static_cast<int>(sash));
    Layout();
}

// Places a narrow frame near the top of the first display. On a screen 1080 pixels high the result
// is 336 by 1016 at (672, 16), so the lower edge lies at 1032 and 48 pixels stay free below. The
// saved geometry, applied after it in createControls, takes precedence.
void Scenewright::applyDefaultGeometry()
{
    wxDisplay display(0u);
    int screenHeight = display.GetGeometry().height;
    SetSize(672, 16, 336, screenHeight - 64);
}

// Fills the table of dialogs and makes only those wanted at once. Each entry names its Window menu
// id, its configuration group, whether only its position is restored, how to make it and how to
// bring it up to date.
void Scenewright::createDialogs()
{
    // Turns a dialog type into a reload function. The argument is a null pointer used for its type
    // alone and is not dereferenced; the inner function casts the window back to that type, so
    // each entry must pass the same class that its make function creates.
    auto reload = [](auto* typed) {
        using Dialog = std::remove_pointer_t<decltype(typed)>;
        return [](wxTopLevelWindow* window) { static_cast<Dialog*>(window)->reload(); };
    };
    addManagedDialog(ID_WINDOW_PRODUCER, "/wxZelProducerDialog/", true,
                     [this]() { return new wxZelProducerDialog(this, _producerManager.get()); },
                     reload(static_cast<wxZelProducerDialog*>(nullptr)));
    // An id of 0 stands for no Window menu item. The four entries that have it are reached through
    // getNewNodeDialog, getNewFieldDialog, getFieldConnectDialog and getOptimizeDialog.
    addManagedDialog(0, "/wxZelNewNodeDialog/", false, [this]() { return new wxZelNewNodeDialog(this); }, nullptr);
    addManagedDialog(0, "/wxZelNewFieldDialog/", false, [this]() { return new wxZelNewFieldDialog(this); }, nullptr);
    addManagedDialog(0, "/wxZelFieldConnectDialog/", false, [this]() { return new wxZelFieldConnectDialog(this); },
                     nullptr);
    addManagedDialog(0, "/wxOsgOptimizeDialog/", true, [this]() { return new wxOsgOptimizeDialog(this); }, nullptr);
    addManagedDialog(ID_WINDOW_VIEW, "/wxZelViewDialog/", true,
                     [this]() { return new wxZelViewDialog(this, _viewManager.get()); },
                     reload(static_cast<wxZelViewDialog*>(nullptr)));
    addManagedDialog(ID_WINDOW_VIEW_ANIMATION, "/wxZelViewAnimCtrlDialog/", false,
                     [this]() { return new wxZelViewAnimCtrlDialog(this, _viewManager.get()); },
                     reload(static_cast<wxZelViewAnimCtrlDialog*>(nullptr)));
    addManagedDialog(ID_WINDOW_SELECTION, "/wxZelSelectionDialog/", true,
                     [this]() { return new wxZelSelectionDialog(this, _selectionManager.get()); },
                     reload(static_cast<wxZelSelectionDialog*>(nullptr)));
    addManagedDialog(ID_WINDOW_POSTFX, "/wxZelPostFXDialog/", true,
                     [this]() { return new wxZelPostFXDialog(this, _postFXManager.get()); },
                     reload(static_cast<wxZelPostFXDialog*>(nullptr)));
    addManagedDialog(ID_WINDOW_DISPLAY, "/wxZelDisplayDialog/", true, [this]() { return new wxZelDisplayDialog(this); },
                     reload(static_cast<wxZelDisplayDialog*>(nullptr)));
    addManagedDialog(ID_WINDOW_MESSAGE, "/wxOsgMessageDialog/", false, [this]() { return new wxOsgMessageDialog(this); },
                     nullptr);
    // counted when shown: the view counts only into a shown window
    addManagedDialog(ID_WINDOW_STATISTICS, "/wxOsgStatisticsDialog/", false,
                     [this]() { return new wxOsgStatisticsDialog(this); },
                     [this](wxTopLevelWindow*) { CallAfter([this]() { if (_statisticsView) _statisticsView->refresh(); }); });

    // a dialog shown at the last exit is made and shown again now; any
    // other waits until it is first wanted (its Window menu item, its
    // command): each holds its widgets' memory from then on
    wxConfigBase* config = wxConfigBase::Get(false);
    // Looks up one key per entry, such as /wxZelViewDialog/Shown, and takes a missing key or a
    // missing configuration as not shown.
    for (ManagedDialog& dialog : _dialogs)
    {
        bool shown = false;
        if (config)
            config->Read(dialog.group + "Shown", &shown, false);
        if (shown)
            makeDialog(dialog);
    }
    // from here on std::cout, std::cerr and OSG's messages go to its text,
    // what the default settings and the first frame said first
    dialogOf("/wxOsgMessageDialog/");
}

// Only records how to make the dialog; the window pointer stays null until makeDialog. The group
// serves both as the key dialogOf searches for and as the path settings are stored under, so it
// must be unique and end in a slash, since "Shown" is simply appended to it.
void Scenewright::addManagedDialog(int toggleId, const wxString& group, bool positionOnly,
                                   std::function<wxTopLevelWindow*()> make,
                                   std::function<void(wxTopLevelWindow*)> reload)
{
    _dialogs.push_back({toggleId, group, positionOnly, std::move(make), std::move(reload), nullptr});
}

// Makes the window at the first call and returns the same one afterwards. The saved geometry is
// restored only then, so a dialog the user has moved stays put when it is hidden and shown again.
// The frame is the parent of each dialog and the entry keeps a plain pointer, so a dialog must be
// hidden when closed, not destroyed.
wxTopLevelWindow* Scenewright::makeDialog(ManagedDialog& dialog)
{
    if (!dialog.window)
    {
        dialog.window = dialog.make();
        restoreWindowGeometry(dialog.window, dialog.group, dialog.positionOnly);
    }
    return dialog.window;
}

// May create the window as a side effect, and returns null only for a group that is not in the
// table. Use madeDialog where a mere question must not make a dialog.
wxTopLevelWindow* Scenewright::dialogOf(const wxString& group)
{
    for (ManagedDialog& dialog : _dialogs)
        if (dialog.group == group)
            return makeDialog(dialog);
    return nullptr;
}

// Null means either that the group is unknown or that its dialog has not been made yet; callers
// have to expect the second.
wxTopLevelWindow* Scenewright::madeDialog(const wxString& group) const
{
    for (const ManagedDialog& dialog : _dialogs)
        if (dialog.group == group)
            return dialog.window;
    return nullptr;
}

// Asked for before the scene tree has been painted, the dialog pulls the queued start work
// forward: finishStart runs it now and the later call finds nothing to do. The two getters below
// work the same way.
wxZelNewFieldDialog* Scenewright::getNewFieldDialog()
{
    // its lists come from the reflection data
    finishStart();
    return static_cast<wxZelNewFieldDialog*>(dialogOf("/wxZelNewFieldDialog/"));
}

wxZelFieldConnectDialog* Scenewright::getFieldConnectDialog()
{
    // its lists come from the reflection data
    finishStart();
    return static_cast<wxZelFieldConnectDialog*>(dialogOf("/wxZelFieldConnectDialog/"));
}

wxZelNewNodeDialog* Scenewright::getNewNodeDialog()
{
    // its lists come from the reflection data
    finishStart();
    return static_cast<wxZelNewNodeDialog*>(dialogOf("/wxZelNewNodeDialog/"));
}

// Goes without finishStart, unlike the three getters above. The cast holds because createDialogs
// enters this class under this group.
wxOsgOptimizeDialog* Scenewright::getOptimizeDialog()
{
    return static_cast<wxOsgOptimizeDialog*>(dialogOf("/wxOsgOptimizeDialog/"));
}

// Finds the entry by the id of the command and flips its window between shown and hidden. F6, for
// instance, sends ID_WINDOW_VIEW, which matches the wxZelViewDialog entry; if its window is hidden
// it is reloaded and shown, otherwise it is hidden. The first match ends the search.
void Scenewright::onWindowToggle(wxCommandEvent& event)
{
    // the Window menu's dialogs are made with the rest of the start
    finishStart();
    for (ManagedDialog& dialog : _dialogs)
    {
        if (dialog.toggleId != event.GetId())
            continue;
        makeDialog(dialog);
        if (!dialog.window->IsShown())
        {
            // A hidden dialog is passed over by refreshManagerDialogs, so its values may be old
            // and are read again before it appears. The statistics entry puts its reload off with
            // CallAfter, because its view needs the window to be shown already, and Show only
            // follows here.
            if (dialog.reload)
                dialog.reload(dialog.window);
            dialog.window->Show();
        }
        else
            dialog.window->Hide();
        return;
    }
}

// Brings the visible dialogs up to date after values were changed from outside them. Hidden ones
// can wait, as onWindowToggle reloads a dialog when it shows it. The test of _fieldTree allows a
// call before createControls.
void Scenewright::refreshManagerDialogs()
{
    for (ManagedDialog& dialog : _dialogs)
        if (dialog.window && dialog.window->IsShown() && dialog.reload)
            dialog.reload(dialog.window);
    if (_fieldTree)
        _fieldTree->rebuild();
}

// The reference points into the document and is good only as long as the document lives. There is
// no test for a missing document, so it may be called only after drawFirstScene has made one.
const wxString& Scenewright::getSceneFileName() const
{
    return _document->getFileName();
}

SceneHistory* Scenewright::getHistory() const
{
    return _document->getHistory();
}

// Sorts changes by what they touch: history, file name and modified state can alter only the title
// here, while any other kind may alter the picture and asks for a redraw. A new kind of change
// therefore redraws unless it is added to the condition.
void Scenewright::sceneChanged(const SceneChange& change)
{
    if (change.kind == SceneChange::HISTORY || change.kind == SceneChange::FILE_NAME ||
        change.kind == SceneChange::MODIFIED)
        updateTitle();
    // whatever else changed may show in the view
    else if (_frameLoop)
        _frameLoop->requestRedraw();
}

// A frame without a document counts as unmodified, so this can be asked during the start and the
// end too.
bool Scenewright::isModified() const
{
    return _document && _document->isModified();
}

bool Scenewright::loadScene(const wxString& path)
{
    return _fileCommands->loadScene(path);
}

bool Scenewright::saveScene(const wxString& path)
{
    return _fileCommands->saveScene(path);
}

// Files from the desktop come in here, while those on the command line go through loadScene.
bool Scenewright::openScene(const wxString& path)
{
    return _fileCommands->openFile(path);
}

// SceneTreeDrop calls this through CallAfter, after the drop itself has returned.
bool Scenewright::importScenes(osg::Group* group, const wxArrayString& paths)
{
    return _fileCommands->importFiles(group, paths);
}

// Brings the frame to the front and opens the first file of the list; an empty list only raises
// the window. A request that arrives while a file is still being opened is put aside, and only the
// latest is kept: if B and then C arrive while A is opening, C follows A and B is dropped.
void Scenewright::openFromDesktop(const std::vector<std::string>& files)
{
    if (_openingFromDesktop)
    {
        _waitingDesktopFiles = files;
        // A flag of its own is needed because an empty list is a valid request, so the vector
        // alone could not tell whether one is waiting.
        _desktopFilesWaiting = true;
        return;
    }
    _openingFromDesktop = true;
    if (IsIconized())
        Iconize(false);
    Show();
    Raise();
    RequestUserAttention();
    if (!files.empty())
        openScene(fromStd(files.front()));
    // Cleared before the waiting request is taken up; otherwise the call below would only put its
    // files aside again.
    _openingFromDesktop = false;
    if (_desktopFilesWaiting)
    {
        _desktopFilesWaiting = false;
        std::vector<std::string> waiting;
        // The swap empties the member before the next call, so a request that comes in during that
        // one does not mix with this list.
        waiting.swap(_waitingDesktopFiles);
        openFromDesktop(waiting);
    }
}

// A second call changes nothing. The offer is put off until events are handled, so its question
// does not hold up the caller, and the pointer is tested again then because it may have been reset
// in between.
void Scenewright::keepRecoveryCopies()
{
    if (_recovery)
        return;
    _recovery.reset(new SceneRecovery(*this, *_document));
    CallAfter([this]() {
        if (_recovery)
            _recovery->offer();
    });
}

// True means the caller may go on and close; onExit, onClose and onViewerWindowClosing all stop at
// false.
bool Scenewright::askToSave()
{
    return _fileCommands->askToSave();
}

wxString Scenewright::defaultSettingsFile()
{
    return SettingsCommands::defaultSettingsFile();
}

bool Scenewright::loadSettings(const wxString& path, bool startup)
{
    return _settingsCommands->loadSettings(path, startup);
}

// Usable earlier than the other forwarding methods: drawFirstScene makes _settingsCommands and
// calls this before the remaining command objects exist.
bool Scenewright::readSettings(const wxString& path, bool startup)
{
    return _settingsCommands->readSettings(path, startup);
}

bool Scenewright::saveSettings(const wxString& path)
{
    return _settingsCommands->saveSettings(path);
}

void Scenewright::rebuildManipulatorMenu()
{
    _viewCommands->rebuildManipulatorMenu();
}

void Scenewright::rebuildViewpointMenu()
{
    _viewCommands->rebuildViewpointMenu();
}

// Null before the frame loop is made and after the destructor has reset it. Callers that may run
// at such times have to test the result.
osgProducer::Viewer* Scenewright::getViewer() const
{
    return _frameLoop ? _frameLoop->getViewer() : nullptr;
}

wxOsgViewerWindow* Scenewright::getViewerWindow() const
{
    return _frameLoop ? _frameLoop->getViewerWindow() : nullptr;
}

// A null configFile means that no camera configuration is named, as in drawFirstScene.
void Scenewright::createViewer(const wxString* configFile)
{
    _frameLoop->createViewer(configFile);
}

bool Scenewright::stepFrame()
{
    return _frameLoop->stepFrame();
}

void Scenewright::setFrameInterval(int milliseconds)
{
    _frameLoop->setInterval(milliseconds);
}

void Scenewright::showPreloadedScene()
{
    _frameLoop->showPreloadedScene();
}

void Scenewright::loadCameraConfig(const wxString& path)
{
    _frameLoop->loadCameraConfig(path);
}

// Answers false until the tree commands are made, so it can be asked for the state of a menu item
// at any time.
bool Scenewright::canRemoveChosenItem() const
{
    return _treeEditCommands && _treeEditCommands->removableItem().IsOk();
}

// Null both when nothing is chosen and when the routing is not there yet; the dynamic_casts made
// on the result here take either as no match.
osg::Referenced* Scenewright::getCurrentObject() const
{
    return _selectionRouting ? _selectionRouting->getCurrentObject() : nullptr;
}

// Unlike the getter, the setter does not test for the routing and may be called only once the
// constructor has made it.
void Scenewright::setCurrentObject(osg::Referenced* object, bool force)
{
    _selectionRouting->setCurrentObject(object, force);
}

void Scenewright::keepCurrentObject(osg::Referenced* object)
{
    _selectionRouting->keepCurrentObject(object);
}

void Scenewright::updateObjectInfo()
{
    _selectionRouting->updateObjectInfo();
}

// The routing exists well before _statisticsView does, so a current object reported in between is
// left out here.
void Scenewright::currentObjectShown(osg::Referenced* object)
{
    if (_statisticsView)
        _statisticsView->setObject(object);
}

// Makes the dialog if need be, whereas the function given to StatisticsView looks only for one
// already made.
wxOsgStatisticsDialog* Scenewright::getStatisticsDialog()
{
    return static_cast<wxOsgStatisticsDialog*>(dialogOf("/wxOsgStatisticsDialog/"));
}

// Work handed in before the start is finished is queued and run in the order it came; afterwards
// it runs at once, inside this call. Callers cannot rely on it being deferred.
void Scenewright::afterFirstPaint(std::function<void()> work)
{
    if (_startFinished)
        work();
    else
        _startWork.push_back(std::move(work));
}

// Runs the queued work once. It is reached from the first paint of the scene tree, or earlier when
// a dialog or a Window menu item needs that work done.
void Scenewright::finishStart()
{
    if (_startFinished)
        return;
    // Set before the work runs, so that a step which asks for one of the dialogs comes back here
    // and returns at once instead of starting over.
    _startFinished = true;
    std::vector<std::function<void()>> work;
    // The queue is emptied into a local list first, so the loop walks a list that nothing else can
    // change.
    work.swap(_startWork);
    for (const std::function<void()>& step : work)
        step();
}

// Every repaint of the tree comes through here, but only the first queues the rest of the start.
// _finishQueued covers the time until the queued call runs, and _startFinished the case where a
// dialog has already brought it forward.
void Scenewright::onSceneTreePaint(wxPaintEvent& event)
{
    // the tree paints itself; the rest of the start follows in the next idle
    event.Skip();
    if (_finishQueued || _startFinished)
        return;
    _finishQueued = true;
    CallAfter([this]() { finishStart(); });
}

// Frames can be drawn before the constructor has made _shaderView, the first scene's among them;
// those are passed over.
void Scenewright::frameDrawn()
{
    if (_shaderView)
        _shaderView->frameDrawn(getViewer());
}

void Scenewright::enableEditCommands()
{
    _selectionRouting->enableEditCommands();
}

// Static, so that it can be registered as a plain function; userData is the frame given to
// addSelectionChangedFunc. The routing is tested because the callback is in place from
// drawFirstScene on, before the routing is made.
void Scenewright::onSelectionPicked(void* userData, osg::Node* node)
{
    Scenewright* frame = static_cast<Scenewright*>(userData);
    if (frame && frame->_selectionRouting)
        frame->_selectionRouting->picked(node);
}

bool Scenewright::removeTreeItem(const wxTreeItemId& item)
{
    return _treeEditCommands->removeTreeItem(item);
}

bool Scenewright::moveTreeItem(const wxTreeItemId& item, const wxTreeItemId& target, bool instance)
{
    return _treeEditCommands->moveTreeItem(item, target, instance);
}

// Null when nothing has been copied as well as when the edit commands do not exist.
osg::Referenced* Scenewright::getClipboardObject() const
{
    return _editCommands ? _editCommands->getClipboardObject() : nullptr;
}

// Rebuilds the scene tree and the field tree from what they show; the Managers page is not
// touched.
void Scenewright::onRefreshTree(wxCommandEvent&)
{
    _sceneTreeView->refresh();
    _fieldTree->rebuild();
}

// The current object decides, not the page in front: a field is removed by the field commands, and
// anything else, including no object at all, goes to the tree commands.
void Scenewright::onRemoveItem(wxCommandEvent&)
{
    if (osgField::Field* field = dynamic_cast<osgField::Field*>(getCurrentObject()))
        _fieldCommands->removeField(field);
    else
        _treeEditCommands->removeChosenItem();
}

// Puts together the mark, the bare file name and the program name. A modified /tmp/a.osg in a
// program called editor gives "*a.osg - editor", and an unmodified scene without a file just
// "editor". The document must exist.
void Scenewright::updateTitle()
{
    const wxString mark = isModified() ? "*" : "";
    const wxString& fileName = _document->getFileName();
    if (fileName.empty())
        SetTitle(mark + _appName);
    else
        SetTitle(mark + wxFileName(fileName).GetFullName() + " - " + _appName);
}

// Clears the page before filling it, so it can be called again without doubling items. The effects
// are listed as the manager has them at that moment and appear below the PostFX Manager.
void Scenewright::buildManagersTree()
{
    _managersTree->DeleteAllItems();
    wxTreeItemId root = _managersTree->AddRoot("Managers");
    _managersTree->appendObjectItem(root, "Producer Manager", _producerManager.get());
    wxTreeItemId selection = _managersTree->appendObjectItem(root, "Selection Manager", _selectionManager.get());
    _managersTree->appendObjectItem(selection, "Selection Decorator", _selectionManager->getSelectionDecorator());
    _managersTree->Expand(selection);
    _managersTree->appendObjectItem(root, "View Manager", _viewManager.get());
    _managersTree->appendObjectItem(root, "Viewpoint Manager", _viewpointManager.get());
    wxTreeItemId postFX = _managersTree->appendObjectItem(root, "PostFX Manager", _postFXManager.get());
    for (unsigned int i = 0; i < _postFXManager->getNumEffects(); ++i)
        _managersTree->appendObjectItem(postFX, _postFXManager->getEffectName(i), _postFXManager->getEffect(i));
    _managersTree->Expand(postFX);
    _managersTree->Expand(root);
    _managersTree->Unselect();
}

// Returns false when any error was reported, and the frame then stays hidden; Show is called only
// on success. The order is fixed: viewer options first, since a camera configuration replaces the
// viewer, then the scene, then the animation path.
bool Scenewright::processCommandLine(int argc, char** argv)
{
    osg::ArgumentParser arguments(&argc, argv);
    _appName = wxString::FromUTF8(osgDB::getStrippedName(arguments.getApplicationName()).c_str());

    osg::ApplicationUsage* usage = arguments.getApplicationUsage();
    std::string name = _appName.utf8_string();
    usage->setApplicationName(name);
    usage->setDescription(name + " is a graphical OSG scene editor.");
    usage->setCommandLineUsage(name + " [options] filename ...");
    if (osgProducer::Viewer* viewer = getViewer())
        viewer->getUsage(*usage);

    CommandLineOptions options;
    options.read(arguments);
    applyViewerOptions(options, arguments);

    // Starts at 1 to pass over the program name and tries each remaining argument that is no
    // option until one loads. With "missing.osg good.osg" the first fails, the second becomes the
    // scene, and a third would not be looked at.
    for (int i = 1; i < arguments.argc(); ++i)
    {
        if (arguments.isOption(i))
            continue;
        if (loadScene(wxString::FromUTF8(arguments[i])))
            break;
    }
    // once the scene is placed: its load puts the camera where it starts
    if (!options.pathFile().empty())
        playAnimationPath(options.pathFile(), arguments);

    // Must come after all reading of options and before errors() is asked. By default errors()
    // counts benign reports too, so a mistyped option also ends the start.
    arguments.reportRemainingOptionsAsUnrecognized(osg::ArgumentParser::BENIGN);
    if (arguments.errors())
    {
        // straight to the process's output: the message window may hold std::cout
        std::ostringstream messages;
        arguments.writeErrorMessages(messages);
        std::fputs(messages.str().c_str(), stdout);
        std::fflush(stdout);
        return false;
    }

    // The title is set here because _appName was taken from the arguments above; the viewer window
    // is given the same name.
    updateTitle();
    if (wxOsgViewerWindow* viewerWindow = getViewerWindow())
        viewerWindow->setAppName(_appName);
    Show();
    return true;
}

// Reports its failures to the parser instead of returning them; processCommandLine finds them
// through errors() after everything else has been tried.
void Scenewright::applyViewerOptions(const CommandLineOptions& options, osg::ArgumentParser& arguments)
{
    const std::string& config = options.configFile();
    if (!config.empty())
    {
        // the file is checked first: a default viewer would replace the
        // one the program has for nothing
        if (!osgDB::fileExists(config))
            arguments.reportError(arguments.getApplicationName() + ": cannot read the camera configuration " + config);
        else
        {
            loadCameraConfig(wxString::FromUTF8(config.c_str()));
            // The file exists, but that does not say it describes any cameras; only the viewer
            // made from it can tell.
            if (!getViewer()->isConfigured())
                arguments.reportError(arguments.getApplicationName() + ": no cameras in the camera configuration " +
                                      config);
        }
    }
    // Without a stereo option both settings stay as they are. With the default mode only the on or
    // off state is set and the mode is kept; with a named mode that mode is set first and the
    // state after it.
    if (options.stereoMode() != CommandLineOptions::stereoUnchanged)
    {
        if (options.stereoMode() != CommandLineOptions::stereoDefaultMode)
            _viewManager->setStereoMode(options.stereoMode());
        _viewManager->setStereo(options.stereoOn());
    }
}

// Loads the path, gives it to the manipulator and to the viewer, and starts it. A missing file, an
// unreadable one and a path without any points are all reported as the same error and leave the
// current manipulator in place.
void Scenewright::playAnimationPath(const std::string& file, osg::ArgumentParser& arguments)
{
    zel::AnimationPathCtrlManip* manip = _viewManager->getAnimationPathCtrlManip();
    osg::ref_ptr<osg::AnimationPath> path =
        osgDB::fileExists(file) ? AnimationPathFile::read(wxString::FromUTF8(file.c_str())) : nullptr;
    if (!manip || !path.valid() || path->empty())
    {
        arguments.reportError(arguments.getApplicationName() + ": cannot read the animation path " + file);
        return;
    }
    // as the view animation's Load and Play do
    manip->setAnimationPath(path.get());
    getViewer()->setAnimationPath(path.get());
    // Stopped before the switch and started after it, so the animation is played by a manipulator
    // that is already the current one.
    manip->stop();
    _viewManager->setManipType(manip->className());
    manip->play();
    // The manipulator was changed from outside the dialogs, so those on screen have to read it
    // again.
    refreshManagerDialogs();
}

void Scenewright::onAbout(wxCommandEvent&)
{
    wxMessageBox(_appName + " is a graphical OSG scene editor.\n\nOpenSceneGraph " + osgGetVersion() +
                     ", " + wxVERSION_STRING,
                 "About", wxOK | wxICON_INFORMATION, this);
}

// Asks first and then forces the close. Close(true) sends an event that cannot be vetoed, so
// onClose does not ask the same question again.
void Scenewright::onExit(wxCommandEvent&)
{
    if (askToSave())
        Close(true);
}

// Has to run while the windows still exist, which is why onClose calls it before Destroy. A dialog
// never made in this run is left out, so what an earlier run saved for it stays in the
// configuration.
void Scenewright::saveLayout()
{
    saveWindowGeometry(this, "/Scenewright/");
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Write("/Scenewright/SplitterPos", static_cast<long>(_splitter->GetSashPosition()));
    if (wxOsgViewerWindow* viewerWindow = getViewerWindow())
        saveWindowGeometry(viewerWindow, "/wxOsgViewerWindow/");
    for (const ManagedDialog& dialog : _dialogs)
        if (dialog.window)
            saveWindowGeometry(dialog.window, dialog.group);
}

// A refusal leaves everything running, the recovery copy included, since the question comes before
// any step that cannot be undone. After it the copy is dropped, the layout saved and the loop
// stopped.
void Scenewright::onClose(wxCloseEvent& event)
{
    // a close the window manager asks for may be refused; Exit has asked
    if (event.CanVeto() && !askToSave())
    {
        event.Veto();
        return;
    }
    // a clean end: nothing is left to recover at the next start
    if (_recovery)
        _recovery->discard();
    saveLayout();
    // Destroy on a top-level window only queues its deletion, so without this the loop could still
    // draw frames for a frame already closed.
    _frameLoop->stop();
    Destroy();
}

// Closing the viewer window ends the whole program. The question is asked here and the close
// forced, as in onExit; if the user declines, nothing is closed.
void Scenewright::onViewerWindowClosing()
{
    if (askToSave())
        Close(true);
}

/*
 * Connects the View and Viewpoint menus to zel's view manager and viewpoint manager, which hold
 * the actual state. Entries made at run time take consecutive ids, and a handler gets its index
 * back by subtracting the first id of the range. That works only while menu and manager agree, so
 * the commands here that add, remove or load viewpoints rebuild the menu afterwards. Loading and
 * saving go through file dialogs and report failures to the user.
 */
#include "app/ViewCommands.h"

#include "app/Scenewright.h"
#include "desktop/FileDialogs.h"
#include "desktop/FileMessages.h"
#include "desktop/SafeFile.h"
#include "dialogs/wxZelViewpointDialog.h"
#include "scenetree/wxOsgTreeSearchCtrl.h"

#include <osgDB/Input>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <wx/choicdlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

const char* const viewpointWildcard = "Viewpoints File (*.zel)|*.zel";
// Limits each list to the ids FIRST to FIRST + 127. An entry's id must also lie within the range
// bound in the constructor, or its handler is not called.
const unsigned int maxMenuItems = 128;

} // namespace

ViewCommands::ViewCommands(Scenewright& frame)
    : _frame(frame)
{
    // One handler serves a whole range of ids and tells the entries apart by the event's id.
    _frame.Bind(wxEVT_MENU, &ViewCommands::onManipulator, this, Scenewright::ID_MANIPULATOR_FIRST,
                Scenewright::ID_MANIPULATOR_LAST);
    _frame.Bind(wxEVT_UPDATE_UI, &ViewCommands::onManipulatorUpdateUI, this, Scenewright::ID_MANIPULATOR_FIRST,
                Scenewright::ID_MANIPULATOR_LAST);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onStoreView, this, Scenewright::ID_STORE_VIEW);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onRestoreView, this, Scenewright::ID_RESTORE_VIEW);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onViewAll, this, Scenewright::ID_VIEW_ALL);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onFind, this, Scenewright::ID_FIND);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onViewpointAdd, this, Scenewright::ID_VIEWPOINT_ADD);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onViewpointRemove, this, Scenewright::ID_VIEWPOINT_REMOVE);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onViewpointLoad, this, Scenewright::ID_VIEWPOINT_LOAD);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onViewpointSave, this, Scenewright::ID_VIEWPOINT_SAVE);
    _frame.Bind(wxEVT_MENU, &ViewCommands::onViewpoint, this, Scenewright::ID_VIEWPOINT_FIRST,
                Scenewright::ID_VIEWPOINT_LAST);
}

// Can be called repeatedly: old entries are destroyed before the new ones go in, so none appears
// twice.
void ViewCommands::rebuildManipulatorMenu()
{
    wxMenu* menu = _frame.getViewMenu();
    zel::ViewManager* views = zel::ViewManager::instance();
    // No count of the old entries is kept, so every id that could have been used is tried.
    for (int id = Scenewright::ID_MANIPULATOR_FIRST;
         id < Scenewright::ID_MANIPULATOR_FIRST + static_cast<int>(maxMenuItems); ++id)
        if (menu->FindItem(id))
            menu->Destroy(id);
    unsigned int count = std::min(views->getNumManipTypes(), maxMenuItems);
    // Inserting at position i keeps the manager's order and puts the list above the menu's other
    // entries: three types take positions 0, 1 and 2.
    for (unsigned int i = 0; i < count; ++i)
        menu->InsertCheckItem(i, Scenewright::ID_MANIPULATOR_FIRST + static_cast<int>(i),
                              wxString::FromUTF8(views->getManipTypeName(i).c_str()), wxEmptyString);
}

void ViewCommands::rebuildViewpointMenu()
{
    wxMenu* menu = _frame.getViewpointMenu();
    zel::ViewpointManager* viewpoints = zel::ViewpointManager::instance();
    // Only ids of the viewpoint range are destroyed; the menu's fixed commands stay.
    for (int id = Scenewright::ID_VIEWPOINT_FIRST; id < Scenewright::ID_VIEWPOINT_FIRST + static_cast<int>(maxMenuItems);
         ++id)
        if (menu->FindItem(id))
            menu->Destroy(id);
    // Viewpoints past the first 128 get no menu entry, but they stay in the manager and are still
    // listed for removal.
    unsigned int count = std::min(viewpoints->getNumViewpoints(), maxMenuItems);
    for (unsigned int i = 0; i < count; ++i)
        menu->Append(Scenewright::ID_VIEWPOINT_FIRST + static_cast<int>(i),
                     wxString::FromUTF8(viewpoints->getViewpoint(i)->name.c_str()), wxEmptyString);
}

// The id FIRST + 2 selects manipulator type 2.
void ViewCommands::onManipulator(wxCommandEvent& event)
{
    zel::ViewManager::instance()->setManipType(
        static_cast<unsigned int>(event.GetId() - Scenewright::ID_MANIPULATOR_FIRST));
}

// Runs for each manipulator entry and checks only the current one. Since a check item toggles
// itself when clicked, this also restores the mark after a click on the entry already active.
void ViewCommands::onManipulatorUpdateUI(wxUpdateUIEvent& event)
{
    int current =
        Scenewright::ID_MANIPULATOR_FIRST + static_cast<int>(zel::ViewManager::instance()->getCurrentManipType());
    event.Check(event.GetId() == current);
}

void ViewCommands::onStoreView(wxCommandEvent&)
{
    zel::ViewManager::instance()->storeView();
}

void ViewCommands::onRestoreView(wxCommandEvent&)
{
    zel::ViewManager::instance()->restoreView(true);
}

void ViewCommands::onViewAll(wxCommandEvent&)
{
    zel::ViewManager::instance()->viewAll();
}

void ViewCommands::onFind(wxCommandEvent&)
{
    wxNotebook* notebook = _frame.getNotebook();
    // The page comes to the front first, because a control on a hidden page cannot usefully take
    // the focus.
    if (notebook->GetSelection() != Scenewright::PAGE_SCENE)
        notebook->SetSelection(static_cast<size_t>(Scenewright::PAGE_SCENE));
    _frame.getSceneSearch()->focus();
}

void ViewCommands::onViewpointAdd(wxCommandEvent&)
{
    // The dialog starts from the camera's present view; on Cancel the list stays as it was.
    wxZelViewpointDialog dialog(&_frame, zel::ViewManager::instance()->getViewpoint());
    if (dialog.ShowModal() != wxID_OK)
        return;
    zel::ViewpointManager::instance()->addViewpoint(dialog.getViewpoint());
    rebuildViewpointMenu();
}

void ViewCommands::onViewpointRemove(wxCommandEvent&)
{
    zel::ViewpointManager* viewpoints = zel::ViewpointManager::instance();
    wxArrayString names;
    // Names are added in the manager's order, so a position in the dialog is also the viewpoint's
    // index. Two viewpoints with the same name therefore remain distinct.
    for (unsigned int i = 0; i < viewpoints->getNumViewpoints(); ++i)
        names.Add(wxString::FromUTF8(viewpoints->getViewpoint(i)->name.c_str()));
    wxSingleChoiceDialog dialog(&_frame, "Select a viewpoint to remove", wxEmptyString, names);
    // OK may come with nothing chosen, as with an empty list. A negative selection must not reach
    // the cast below, where it would become a huge index.
    if (dialog.ShowModal() != wxID_OK || dialog.GetStringSelection().empty() || dialog.GetSelection() < 0)
        return;
    viewpoints->removeViewpoint(static_cast<unsigned int>(dialog.GetSelection()));
    // Later viewpoints may now have other indices, which the old entries' ids would no longer
    // match.
    rebuildViewpointMenu();
}

void ViewCommands::onViewpointLoad(wxCommandEvent&)
{
    wxString path = FileDialogs::open(&_frame, "Load viewpoint file", viewpointWildcard);
    if (path.empty())
        return;
    std::ifstream file(path.utf8_str());
    // Read straight after the open, before another call can change errno. The text is used only if
    // the open failed.
    wxString reason = wxString::FromUTF8(std::strerror(errno));
    if (!wxFileName::FileExists(path))
        reason = "no such file";
    // FileExists is false for a folder, which matters because opening one as a stream can succeed
    // on Linux.
    if (!wxFileName::FileExists(path) || !file.is_open())
    {
        FileMessages::readFailed(&_frame, "viewpoints", path, reason);
        return;
    }
    osgDB::Input input;
    // The reader works on the local stream, so it is detached before both go out of scope.
    input.attach(&file);
    zel::ViewpointManager::instance()->read(input);
    rebuildViewpointMenu();
    input.detach();
}

void ViewCommands::onViewpointSave(wxCommandEvent&)
{
    wxString path = FileDialogs::save(&_frame, "Save viewpoint file", viewpointWildcard);
    // Cancelling the dialog or declining to overwrite ends the command without a message.
    if (path.empty() || !FileDialogs::confirmOverwrite(&_frame, _frame.getAppName(), path))
        return;
    wxString reason;
    // The writer is given as a callback, so SafeFile controls the file around it and fills in the
    // reason on failure.
    if (!SafeFile::write(path, [](osgDB::Output& output) { zel::ViewpointManager::instance()->write(output); },
                         &reason))
        FileMessages::saveFailed(&_frame, _frame.getAppName(), "viewpoints", path, reason);
}

void ViewCommands::onViewpoint(wxCommandEvent& event)
{
    zel::Viewpoint* viewpoint = zel::ViewpointManager::instance()->getViewpoint(
        static_cast<unsigned int>(event.GetId() - Scenewright::ID_VIEWPOINT_FIRST));
    // A missing viewpoint is ignored. The view manager gets a copy, apart from the one the list
    // keeps.
    if (viewpoint)
        zel::ViewManager::instance()->setViewpoint(zel::Viewpoint(*viewpoint), 1.0);
}

// The View and Viewpoint menus: the camera manipulator, stored views, View
// All, and the named viewpoints with their files.
#include "app/Scenewright.h"

#include "desktop/FileDialogs.h"
#include "desktop/FileMessages.h"
#include "desktop/SafeFile.h"
#include "dialogs/wxZelViewpointDialog.h"

#include <osgDB/Input>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <wx/choicdlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

const char* const viewpointWildcard = "Viewpoints File (*.zel)|*.zel";
const unsigned int maxMenuItems = 128;

} // namespace

void Scenewright::rebuildManipulatorMenu()
{
    for (int id = ID_MANIPULATOR_FIRST; id < ID_MANIPULATOR_FIRST + static_cast<int>(maxMenuItems); ++id)
        if (_viewMenu->FindItem(id))
            _viewMenu->Destroy(id);
    unsigned int count = std::min(_viewManager->getNumManipTypes(), maxMenuItems);
    for (unsigned int i = 0; i < count; ++i)
        _viewMenu->InsertCheckItem(i, ID_MANIPULATOR_FIRST + static_cast<int>(i),
                                   wxString::FromUTF8(_viewManager->getManipTypeName(i).c_str()), wxEmptyString);
}

void Scenewright::rebuildViewpointMenu()
{
    for (int id = ID_VIEWPOINT_FIRST; id < ID_VIEWPOINT_FIRST + static_cast<int>(maxMenuItems); ++id)
        if (_viewpointMenu->FindItem(id))
            _viewpointMenu->Destroy(id);
    unsigned int count = std::min(_viewpointManager->getNumViewpoints(), maxMenuItems);
    for (unsigned int i = 0; i < count; ++i)
        _viewpointMenu->Append(ID_VIEWPOINT_FIRST + static_cast<int>(i),
                               wxString::FromUTF8(_viewpointManager->getViewpoint(i)->name.c_str()), wxEmptyString);
}

void Scenewright::onManipulator(wxCommandEvent& event)
{
    _viewManager->setManipType(static_cast<unsigned int>(event.GetId() - ID_MANIPULATOR_FIRST));
}

void Scenewright::onManipulatorUpdateUI(wxUpdateUIEvent& event)
{
    int current = ID_MANIPULATOR_FIRST + static_cast<int>(_viewManager->getCurrentManipType());
    event.Check(event.GetId() == current);
}

void Scenewright::onStoreView(wxCommandEvent&)
{
    _viewManager->storeView();
}

void Scenewright::onRestoreView(wxCommandEvent&)
{
    _viewManager->restoreView(true);
}

void Scenewright::onViewAll(wxCommandEvent&)
{
    _viewManager->viewAll();
}

void Scenewright::onViewpointAdd(wxCommandEvent&)
{
    wxZelViewpointDialog dialog(this, _viewManager->getViewpoint());
    if (dialog.ShowModal() != wxID_OK)
        return;
    _viewpointManager->addViewpoint(dialog.getViewpoint());
    rebuildViewpointMenu();
}

void Scenewright::onViewpointRemove(wxCommandEvent&)
{
    wxArrayString names;
    for (unsigned int i = 0; i < _viewpointManager->getNumViewpoints(); ++i)
        names.Add(wxString::FromUTF8(_viewpointManager->getViewpoint(i)->name.c_str()));
    wxSingleChoiceDialog dialog(this, "Select a viewpoint to remove", wxEmptyString, names);
    if (dialog.ShowModal() != wxID_OK || dialog.GetStringSelection().empty() || dialog.GetSelection() < 0)
        return;
    _viewpointManager->removeViewpoint(static_cast<unsigned int>(dialog.GetSelection()));
    rebuildViewpointMenu();
}

void Scenewright::onViewpointLoad(wxCommandEvent&)
{
    wxString path = FileDialogs::open(this, "Load viewpoint file", viewpointWildcard);
    if (path.empty())
        return;
    std::ifstream file(path.utf8_str());
    wxString reason = wxString::FromUTF8(std::strerror(errno));
    if (!wxFileName::FileExists(path))
        reason = "no such file";
    if (!wxFileName::FileExists(path) || !file.is_open())
    {
        FileMessages::readFailed(this, "viewpoints", path, reason);
        return;
    }
    osgDB::Input input;
    input.attach(&file);
    _viewpointManager->read(input);
    rebuildViewpointMenu();
    input.detach();
}

void Scenewright::onViewpointSave(wxCommandEvent&)
{
    wxString path = FileDialogs::save(this, "Save viewpoint file", viewpointWildcard);
    if (path.empty() || !confirmOverwrite(path))
        return;
    wxString reason;
    if (!SafeFile::write(path, [this](osgDB::Output& output) { _viewpointManager->write(output); }, &reason))
        FileMessages::saveFailed(this, _appName, "viewpoints", path, reason);
}

void Scenewright::onViewpoint(wxCommandEvent& event)
{
    zel::Viewpoint* viewpoint =
        _viewpointManager->getViewpoint(static_cast<unsigned int>(event.GetId() - ID_VIEWPOINT_FIRST));
    if (viewpoint)
        _viewManager->setViewpoint(zel::Viewpoint(*viewpoint), 1.0);
}

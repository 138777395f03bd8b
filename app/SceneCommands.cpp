// The commands that replace, store and extend the scene: New, Open, Save,
// Save As, the recent files, Import File and Refresh Tree.
#include "app/Scenewright.h"

#include "app/FileDialogs.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Group>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgField/Manager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>

namespace {

const char* const openWildcard = "Scene Files (*.osg;*.ive)|*.osg;*.ive|All Files (*.*)|*.*";
const char* const saveWildcard = "Scene Files (*.osg;*.ive)|*.osg;*.ive";

std::string toStd(const wxString& text)
{
    return std::string(text.utf8_str());
}

wxString fromStd(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

} // namespace

bool Scenewright::confirmOverwrite(const wxString& path)
{
    if (!wxFileName::Exists(path))
        return true;
    return wxMessageBox("Overwrite the file?", _appName, wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void Scenewright::onNew(wxCommandEvent&)
{
    osgField::Manager::instance()->clear();
    _producerManager->clear();
    _sceneFileName.clear();
    _sceneTree->buildTree(_producerManager->getSceneData());
    _propGrid->setObject(nullptr, false, false, false);
    updateTitle();
    refreshManagerDialogs();
}

void Scenewright::onOpen(wxCommandEvent&)
{
    wxString path = FileDialogs::open(this, "Load a scene file", openWildcard);
    if (!path.empty())
        loadScene(path);
}

bool Scenewright::loadScene(const wxString& path)
{
    if (_currentObject.valid())
    {
        _currentObject = nullptr;
        clearSelection();
    }
    osgField::Manager::instance()->clear();

    std::string found = osgDB::findDataFile(toStd(path), osgDB::CASE_SENSITIVE);
    _sceneFileName = fromStd(osgDB::convertFileNameToNativeStyle(found));
    bool ok = _producerManager->loadFile(toStd(_sceneFileName));
    if (ok && !_sceneFileName.empty())
        _recentFiles.AddFileToHistory(_sceneFileName);
    else
        // a file that could not be read must not become the target of Save
        _sceneFileName.clear();

    updateTitle();
    SetFocus();
    _viewManager->viewAll();
    _sceneTree->buildTree(_producerManager->getSceneData());
    if (ok)
        loadFields(_sceneFileName);
    _propGrid->setObject(nullptr, false, false, false);
    _propGrid->clearHistory();
    refreshManagerDialogs();
    return ok;
}

void Scenewright::onSave(wxCommandEvent& event)
{
    if (!_sceneFileName.empty())
        saveScene(_sceneFileName);
    else
        onSaveAs(event);
}

void Scenewright::onSaveAs(wxCommandEvent&)
{
    wxString path = FileDialogs::save(this, "Save the scene file", saveWildcard);
    if (path.empty() || !confirmOverwrite(path))
        return;
    saveScene(path);
}

bool Scenewright::saveScene(const wxString& path)
{
    setCurrentObject(nullptr, true);
    _sceneFileName = fromStd(osgDB::convertFileNameToNativeStyle(toStd(path)));
    bool ok = _producerManager->saveFile(toStd(_sceneFileName));
    if (ok)
        saveFields(_sceneFileName);
    if (ok && !_sceneFileName.empty())
        _recentFiles.AddFileToHistory(_sceneFileName);
    updateTitle();
    return ok;
}

void Scenewright::onRecentFile(wxCommandEvent& event)
{
    size_t index = static_cast<size_t>(event.GetId() - ID_RECENT_FILE_FIRST);
    if (index >= _recentFiles.GetCount())
        return;
    wxString entry = _recentFiles.GetHistoryFile(index);
    if (!entry.empty())
        loadScene(entry);
}

void Scenewright::onImportFile(wxCommandEvent&)
{
    osg::Group* group = dynamic_cast<osg::Group*>(_sceneTree->getItemObject(_sceneTree->GetSelection()));
    if (!group)
        return;
    wxString path = FileDialogs::open(this, "Import a scene file", openWildcard);
    if (path.empty())
        return;
    osg::ref_ptr<osg::Node> node = osgDB::readRefNodeFile(toStd(path), osgDB::Registry::instance()->getOptions());
    if (!node.valid())
        return;
    group->addChild(node.get());
    _sceneTree->buildTree(_producerManager->getSceneData());
}

void Scenewright::onRefreshTree(wxCommandEvent&)
{
    _sceneTree->buildTree(_producerManager->getSceneData());
    _fieldTree->rebuild();
}

// The commands that replace, store and extend the scene: New, Open, Save,
// Save As, the recent files, Import File and Refresh Tree.
#include "app/Scenewright.h"

#include "desktop/FileDialogs.h"
#include "desktop/FileMessages.h"
#include "app/SceneHistory.h"
#include "app/ScenePreload.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Group>
#include <osg/Notify>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgField/Manager.h>
#include <zel/ProducerManager.h>
#include <zel/SafeScene.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>

namespace {

// every scene format OSG writes itself: the classic text and binary ones,
// then the serializer formats (text, binary, XML) its current releases use
const char* const openWildcard =
    "Scene Files (*.osg;*.ive;*.osgt;*.osgb;*.osgx)|*.osg;*.ive;*.osgt;*.osgb;*.osgx|All Files (*.*)|*.*";
const char* const saveWildcard = "Scene Files (*.osg;*.ive)|*.osg;*.ive|"
                                 "OSG Text Files (*.osgt)|*.osgt|"
                                 "OSG Binary Files (*.osgb)|*.osgb|"
                                 "OSG XML Files (*.osgx)|*.osgx";
/** The extension a name without one takes, by the chosen filter. */
const char* const saveExtensions[] = {"osg", "osgt", "osgb", "osgx"};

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
    if (!askToSave())
        return;
    osgField::Manager::instance()->clear();
    _producerManager->clear();
    _sceneFileName.clear();
    _sceneTree->buildTree(_producerManager->getSceneData());
    _propGrid->setObject(nullptr, false, false, false);
    clearHistory();
    updateTitle();
    refreshManagerDialogs();
}

void Scenewright::onOpen(wxCommandEvent&)
{
    if (!askToSave())
        return;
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
    SetStatusText(wxEmptyString);

    std::string found = osgDB::findDataFile(toStd(path), osgDB::CASE_SENSITIVE);
    _sceneFileName = fromStd(osgDB::convertFileNameToNativeStyle(found));
    zel::SafeScene::Report report;
    bool ok = false;
    osg::ref_ptr<osg::Node> preloaded;
    if (!_sceneFileName.empty() && ScenePreload::take(found, preloaded, report))
    {
        // read while the toolkit started, as the manager's load reads
        ok = preloaded.valid();
        if (ok)
            _producerManager->setSceneData(preloaded.get());
    }
    else
        ok = !_sceneFileName.empty() && _producerManager->loadFile(toStd(_sceneFileName), &report);
    if (ok)
        _recentFiles.AddFileToHistory(_sceneFileName);
    else
        // a file that could not be read must not become the target of Save
        _sceneFileName.clear();

    // whatever scene the producer manager now holds is the one a save keeps
    clearHistory();
    updateTitle();
    SetFocus();
    _viewManager->viewAll();
    _sceneTree->buildTree(_producerManager->getSceneData());
    if (!ok)
        FileMessages::readFailed(this, "scene", path, found.empty() ? wxString("no such file") : fromStd(report.error));
    else
        tellReadReport("Opened \"" + path + "\"", report);
    if (ok)
        loadFields(_sceneFileName);
    _propGrid->setObject(nullptr, false, false, false);
    _propGrid->clearHistory();
    refreshManagerDialogs();
    return ok;
}

void Scenewright::tellReadReport(const wxString& subject, const zel::SafeScene::Report& report)
{
    std::vector<wxString> parts;
    const std::vector<std::string>& images = report.unreadImages;
    if (!images.empty())
    {
        wxString names;
        const size_t shown = 4;
        for (size_t i = 0; i < images.size() && i < shown; ++i)
            names << (i ? ", " : "") << fromStd(images[i]);
        if (images.size() > shown)
            names << ", ...";
        parts.push_back(images.size() == 1 ? "the image " + names + " could not be read"
                                           : wxString::Format("%zu images could not be read: ", images.size()) + names);
    }
    for (const std::string& line : report.disabledRigs)
        OSG_WARN << line << std::endl;
    if (report.disabledRigs.size() == 1)
        parts.push_back(fromStd(report.disabledRigs.front()));
    else if (!report.disabledRigs.empty())
        parts.push_back(wxString::Format("the skinning of %zu rigs was switched off, as it would crash",
                                         report.disabledRigs.size()));
    if (parts.empty())
        return;
    wxString text = subject + ", but ";
    for (size_t i = 0; i < parts.size(); ++i)
        text << (i ? "; " : "") << parts[i];
    FileMessages::tell(this, text + ".");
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
    saveAs();
}

bool Scenewright::saveAs()
{
    int filter = 0;
    wxString path = FileDialogs::save(this, "Save the scene file", saveWildcard, &filter);
    // the writer is chosen by the extension: a bare name takes the filter's
    if (!path.empty() && wxFileName(path).GetExt().empty() && filter >= 0 && filter < 4)
        path << "." << saveExtensions[filter];
    if (path.empty() || !confirmOverwrite(path))
        return false;
    return saveScene(path);
}

bool Scenewright::saveScene(const wxString& path)
{
    setCurrentObject(nullptr, true);
    wxString target = fromStd(osgDB::convertFileNameToNativeStyle(toStd(path)));
    std::string reason;
    bool ok = _producerManager->saveFile(toStd(target), &reason);
    // a failed save leaves the scene where it was: the title and the next
    // Save keep the name of the file that holds it
    if (ok)
    {
        _sceneFileName = target;
        saveFields(_sceneFileName);
        _history->markSaved();
        if (!_sceneFileName.empty())
            _recentFiles.AddFileToHistory(_sceneFileName);
    }
    updateTitle();
    if (!ok)
        FileMessages::saveFailed(this, _appName, "scene", target, fromStd(reason));
    return ok;
}

void Scenewright::onRecentFile(wxCommandEvent& event)
{
    size_t index = static_cast<size_t>(event.GetId() - ID_RECENT_FILE_FIRST);
    if (index >= _recentFiles.GetCount())
        return;
    wxString entry = _recentFiles.GetHistoryFile(index);
    if (!entry.empty() && askToSave())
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
    zel::SafeScene::Report report;
    osg::ref_ptr<osg::Node> node =
        zel::SafeScene::read(toStd(path), osgDB::Registry::instance()->getOptions(), report);
    if (!node.valid())
    {
        FileMessages::readFailed(this, "scene", path, fromStd(report.error));
        return;
    }
    osg::ref_ptr<osg::Group> keep = group;
    if (!recordContents("Import File", {group},
                        [&]() { return addToScene(group, node.get(), "Did not import \"" + path + "\""); },
                        node.get()))
        return;
    report.disabledRigs = zel::SafeScene::disableBrokenRigs(_producerManager->getSceneData());
    _sceneTree->buildTree(_producerManager->getSceneData());
    tellReadReport("Imported \"" + path + "\"", report);
}

bool Scenewright::addToScene(osg::Group* group, osg::Node* node, const wxString& refusal)
{
    osg::ref_ptr<osg::Node> added = node;
    group->addChild(added.get());
    std::string problem = zel::SafeScene::checkGraph(_producerManager->getSceneData());
    if (problem.empty())
        return true;
    group->removeChild(added.get());
    FileMessages::tell(this, refusal + ": " + fromStd(problem) + ".");
    return false;
}

void Scenewright::onRefreshTree(wxCommandEvent&)
{
    _sceneTree->buildTree(_producerManager->getSceneData());
    _fieldTree->rebuild();
}

#include "app/SceneFileCommands.h"
#include "desktop/Utf8Text.h"

#include "app/ReadReport.h"
#include "app/ScenePreload.h"
#include "app/Scenewright.h"
#include "desktop/FileDialogs.h"
#include "desktop/FileMessages.h"
#include "desktop/ProgressWindow.h"
#include "document/SceneDocument.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Group>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/Registry>
#include <osgField/Manager.h>
#include <zel/SafeScene.h>
#include <zel/ViewManager.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>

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

} // namespace

SceneFileCommands::SceneFileCommands(Scenewright& frame, SceneDocument& document)
    : _frame(frame), _document(document)
{
    _frame.Bind(wxEVT_MENU, &SceneFileCommands::onNew, this, Scenewright::ID_NEW);
    _frame.Bind(wxEVT_MENU, &SceneFileCommands::onOpen, this, Scenewright::ID_OPEN);
    _frame.Bind(wxEVT_MENU, &SceneFileCommands::onSave, this, Scenewright::ID_SAVE);
    _frame.Bind(wxEVT_MENU, &SceneFileCommands::onSaveAs, this, Scenewright::ID_SAVE_AS);
    _frame.Bind(wxEVT_MENU, &SceneFileCommands::onRecentFile, this, Scenewright::ID_RECENT_FILE_FIRST,
                Scenewright::ID_RECENT_FILE_LAST);
    _frame.Bind(wxEVT_MENU, &SceneFileCommands::onImportFile, this, Scenewright::ID_IMPORT_FILE);
}

void SceneFileCommands::onNew(wxCommandEvent&)
{
    if (!askToSave())
        return;
    _document.newScene();
    _frame.refreshManagerDialogs();
}

void SceneFileCommands::onOpen(wxCommandEvent&)
{
    if (!askToSave())
        return;
    wxString path = FileDialogs::open(&_frame, "Load a scene file", openWildcard);
    if (!path.empty())
        loadScene(path);
}

bool SceneFileCommands::loadScene(const wxString& path)
{
    std::string found = osgDB::findDataFile(toStd(path), osgDB::CASE_SENSITIVE);
    const wxString fileName = fromStd(osgDB::convertFileNameToNativeStyle(found));
    zel::SafeScene::Report report;
    osg::ref_ptr<osg::Node> scene;
    if (!fileName.empty() && !ScenePreload::take(found, scene, report))
    {
        scene = readScene(fileName, report);
        if (report.cancelled)
        {
            // given up: the scene, its fields and its file stay as they were
            _frame.SetStatusText("Did not open \"" + path + "\": the reading was cancelled");
            return false;
        }
        if (scene.valid())
            report.disabledRigs = zel::SafeScene::disableBrokenRigs(scene.get());
    }
    if (_frame.getCurrentObject())
        _frame.setCurrentObject(nullptr, true);
    // the fields go with the scene they belonged to
    osgField::Manager::instance()->clear();
    _frame.SetStatusText(wxEmptyString);
    const bool ok = scene.valid();
    if (ok)
        _frame.getRecentFiles().AddFileToHistory(fileName);

    // a file that could not be read must not become the target of Save;
    // whatever scene the document then holds is the one a save keeps
    _document.open(scene.get(), fileName);
    _frame.SetFocus();
    zel::ViewManager::instance()->viewAll();
    if (!ok)
        FileMessages::readFailed(&_frame, "scene", path,
                                 found.empty() ? wxString("no such file") : fromStd(report.error));
    else
        ReadReport::tell(&_frame, "Opened \"" + path + "\"", report);
    wxString fieldsMessage;
    if (ok)
        _document.loadFields(fileName, &fieldsMessage);
    if (!fieldsMessage.empty())
        _frame.SetStatusText(fieldsMessage);
    _frame.getPropGrid()->clearHistory();
    _frame.refreshManagerDialogs();
    return ok;
}

osg::ref_ptr<osg::Node> SceneFileCommands::readScene(const wxString& fileName, zel::SafeScene::Report& report)
{
    // read in zel's probe, as the producer manager's load reads; a long
    // read shows its progress and can be cancelled
    ProgressWindow progress(&_frame, "Reading", "Reading \"" + wxFileName(fileName).GetFullName() + "\"");
    return zel::SafeScene::read(toStd(fileName), osgDB::Registry::instance()->getOptions(), report,
                                [&progress](double fraction) { return progress.update(fraction); });
}

void SceneFileCommands::onSave(wxCommandEvent&)
{
    const wxString fileName = _document.getFileName();
    if (!fileName.empty())
        saveScene(fileName);
    else
        saveAs();
}

void SceneFileCommands::onSaveAs(wxCommandEvent&)
{
    saveAs();
}

bool SceneFileCommands::saveAs()
{
    int filter = 0;
    wxString path = FileDialogs::save(&_frame, "Save the scene file", saveWildcard, &filter);
    // the writer is chosen by the extension: a bare name takes the filter's
    if (!path.empty() && wxFileName(path).GetExt().empty() && filter >= 0 && filter < 4)
        path << "." << saveExtensions[filter];
    if (path.empty() || !FileDialogs::confirmOverwrite(&_frame, _frame.getAppName(), path))
        return false;
    return saveScene(path);
}

bool SceneFileCommands::saveScene(const wxString& path)
{
    _frame.setCurrentObject(nullptr, true);
    const wxString target = fromStd(osgDB::convertFileNameToNativeStyle(toStd(path)));
    std::string reason;
    wxString fieldsMessage;
    // a failed save leaves the scene where it was: the title and the next
    // Save keep the name of the file that holds it
    ProgressWindow progress(&_frame, "Saving", "Saving \"" + wxFileName(target).GetFullName() + "\"");
    const bool ok = _document.save(target, &reason, &fieldsMessage,
                                   [&progress](double fraction) { return progress.update(fraction); });
    if (!ok && progress.wasCancelled())
    {
        // the old file is whole and the scene still unsaved: nothing to tell but that
        _frame.SetStatusText("Did not save \"" + target + "\": the saving was cancelled");
        return false;
    }
    if (ok)
    {
        if (!fieldsMessage.empty())
            _frame.SetStatusText(fieldsMessage);
        _frame.getRecentFiles().AddFileToHistory(_document.getFileName());
    }
    else
        FileMessages::saveFailed(&_frame, _frame.getAppName(), "scene", target, fromStd(reason));
    return ok;
}

void SceneFileCommands::onRecentFile(wxCommandEvent& event)
{
    wxFileHistory& recent = _frame.getRecentFiles();
    size_t index = static_cast<size_t>(event.GetId() - Scenewright::ID_RECENT_FILE_FIRST);
    if (index >= recent.GetCount())
        return;
    wxString entry = recent.GetHistoryFile(index);
    if (!entry.empty() && askToSave())
        loadScene(entry);
}

void SceneFileCommands::onImportFile(wxCommandEvent&)
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    osg::ref_ptr<osg::Group> group = dynamic_cast<osg::Group*>(tree->getItemObject(tree->GetSelection()));
    if (!group.valid())
        return;
    wxString path = FileDialogs::open(&_frame, "Import a scene file", openWildcard);
    if (!path.empty())
        importFile(group.get(), path);
}

bool SceneFileCommands::importFile(osg::Group* group, const wxString& path)
{
    return importFiles(group, wxArrayString(1, &path));
}

bool SceneFileCommands::importFiles(osg::Group* group, const wxArrayString& paths)
{
    std::vector<osg::ref_ptr<osg::Node>> nodes;
    std::vector<zel::SafeScene::Report> reports;
    wxArrayString read;
    for (const wxString& path : paths)
    {
        zel::SafeScene::Report report;
        osg::ref_ptr<osg::Node> node = readScene(path, report);
        // given up: nothing comes in
        if (report.cancelled)
            return false;
        if (!node.valid())
        {
            FileMessages::readFailed(&_frame, "scene", path, fromStd(report.error));
            continue;
        }
        nodes.push_back(node);
        reports.push_back(report);
        read.Add(path);
    }
    if (nodes.empty())
        return false;
    std::string problem;
    std::vector<std::string> disabledRigs;
    if (!_document.addNodes("Import File", group, nodes, &problem, &disabledRigs))
    {
        if (!problem.empty())
        {
            wxString names;
            for (const wxString& path : read)
                names << (names.empty() ? "" : ", ") << "\"" << path << "\"";
            FileMessages::tell(&_frame, "Did not import " + names + ": " + fromStd(problem) + ".");
        }
        return false;
    }
    // what the reads left out; the rigs switched off are the whole scene's
    for (size_t i = 0; i < reports.size(); ++i)
    {
        if (i + 1 == reports.size())
            reports[i].disabledRigs = disabledRigs;
        ReadReport::tell(&_frame, "Imported \"" + read[i] + "\"", reports[i]);
    }
    return true;
}

bool SceneFileCommands::openFile(const wxString& path)
{
    return askToSave() && loadScene(path);
}

bool SceneFileCommands::askToSave()
{
    if (!_document.isModified())
        return true;
    const wxString fileName = _document.getFileName();
    const wxString name = fileName.empty() ? wxString("Untitled") : wxFileName(fileName).GetFullName();
    const int answer = wxMessageBox("Save changes to " + name + "?", _frame.getAppName(),
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, &_frame);
    if (answer == wxNO)
        return true;
    if (answer != wxYES)
        return false;
    // a failed save, or a Save As given up, stops the command
    return fileName.empty() ? saveAs() : saveScene(fileName);
}

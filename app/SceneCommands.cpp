// The commands that replace, store and extend the scene: New, Open, Save,
// Save As, the recent files, Import File and Refresh Tree.
#include "app/Scenewright.h"

#include "desktop/FileDialogs.h"
#include "desktop/FileMessages.h"
#include "app/ScenePreload.h"
#include "app/SceneTreeView.h"
#include "document/SceneDocument.h"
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
// The four filters stand in the order of saveExtensions, as the dialog's filter index picks the
// extension there: filter 2 gives "osgb". Add or move a filter in both, and adjust the bound of 4
// in saveAs.
const char* const saveWildcard = "Scene Files (*.osg;*.ive)|*.osg;*.ive|"
                                 "OSG Text Files (*.osgt)|*.osgt|"
                                 "OSG Binary Files (*.osgb)|*.osgb|"
                                 "OSG XML Files (*.osgx)|*.osgx";
/** The extension a name without one takes, by the chosen filter. */
const char* const saveExtensions[] = {"osg", "osgt", "osgb", "osgx"};

// Text passes between wx and OSG as UTF-8 in both directions, so that names outside ASCII keep
// their characters.
std::string toStd(const wxString& text)
{
    return std::string(text.utf8_str());
}

wxString fromStd(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

} // namespace

// True without a question when nothing exists at the path; otherwise any answer but Yes counts as
// a refusal.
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
    _document->newScene();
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

// Does not ask about unsaved changes: onOpen and onRecentFile do that first. The selection and the
// fields are dropped before the read, so a load that fails does not bring them back.
bool Scenewright::loadScene(const wxString& path)
{
    if (_currentObject.valid())
    {
        _currentObject = nullptr;
        clearSelection();
    }
    // the fields go with the scene they belonged to, before the next is read
    osgField::Manager::instance()->clear();
    SetStatusText(wxEmptyString);

    // An empty result means the name was not found: preload and read are then both skipped, and
    // the message below says "no such file" in place of a read error.
    std::string found = osgDB::findDataFile(toStd(path), osgDB::CASE_SENSITIVE);
    const wxString fileName = fromStd(osgDB::convertFileNameToNativeStyle(found));
    zel::SafeScene::Report report;
    osg::ref_ptr<osg::Node> scene;
    // take waits for a preload that is still running. It also returns true when the preloaded read
    // of this file failed: the scene is then null, the report holds the error, and the file is not
    // read a second time. Its report already lists the rigs switched off, so disableBrokenRigs
    // runs just for a scene read here.
    if (!fileName.empty() && !ScenePreload::take(found, scene, report))
    {
        // read in zel's probe, as the manager's load reads
        scene = zel::SafeScene::read(toStd(fileName), osgDB::Registry::instance()->getOptions(), report);
        if (scene.valid())
            report.disabledRigs = zel::SafeScene::disableBrokenRigs(scene.get());
    }
    const bool ok = scene.valid();
    if (ok)
        _recentFiles.AddFileToHistory(fileName);

    // a file that could not be read must not become the target of Save;
    // whatever scene the document then holds is the one a save keeps
    _document->open(scene.get(), fileName);
    updateTitle();
    SetFocus();
    _viewManager->viewAll();
    if (!ok)
        FileMessages::readFailed(this, "scene", path, found.empty() ? wxString("no such file") : fromStd(report.error));
    else
        tellReadReport("Opened \"" + path + "\"", report);
    // The fields are loaded once the document has its new scene, and a message about them is set
    // last, so it is the one left on the status bar.
    wxString fieldsMessage;
    if (ok)
        _document->loadFields(fileName, &fieldsMessage);
    if (!fieldsMessage.empty())
        SetStatusText(fieldsMessage);
    _propGrid->clearHistory();
    refreshManagerDialogs();
    return ok;
}

// Builds the same sentence as ReadReport::tell, so keep the two alike. Two bad rigs and one bad
// image give: Opened "a.osg", but the image x.png could not be read; the skinning of 2 rigs was
// switched off, as it would crash.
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
        // The names stop at four to keep the text short: six images show four names and ", ...".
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
    // An empty name means the scene has no file yet, so Save has to ask for one.
    const wxString fileName = _document->getFileName();
    if (!fileName.empty())
        saveScene(fileName);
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
    // Checked after the extension is added, so that the question concerns the file to be written:
    // "scene" with the first filter is looked up as "scene.osg".
    if (path.empty() || !confirmOverwrite(path))
        return false;
    return saveScene(path);
}

bool Scenewright::saveScene(const wxString& path)
{
    // The current object is let go before the document writes the scene.
    setCurrentObject(nullptr, true);
    wxString target = fromStd(osgDB::convertFileNameToNativeStyle(toStd(path)));
    std::string reason;
    wxString fieldsMessage;
    // a failed save leaves the scene where it was: the title and the next
    // Save keep the name of the file that holds it
    bool ok = _document->save(target, &reason, &fieldsMessage);
    if (ok)
    {
        // A save can succeed and still have something to tell about the fields.
        if (!fieldsMessage.empty())
            SetStatusText(fieldsMessage);
        _recentFiles.AddFileToHistory(_document->getFileName());
    }
    updateTitle();
    if (!ok)
        FileMessages::saveFailed(this, _appName, "scene", target, fromStd(reason));
    return ok;
}

void Scenewright::onRecentFile(wxCommandEvent& event)
{
    // The menu ids run on from ID_RECENT_FILE_FIRST, so that id plus 2 is entry 2. A smaller id
    // would wrap to a huge index, which the check below turns away.
    size_t index = static_cast<size_t>(event.GetId() - ID_RECENT_FILE_FIRST);
    if (index >= _recentFiles.GetCount())
        return;
    // Taken as a copy before the question: a save made there adds to the history and can move its
    // entries.
    wxString entry = _recentFiles.GetHistoryFile(index);
    if (!entry.empty() && askToSave())
        loadScene(entry);
}

void Scenewright::onImportFile(wxCommandEvent&)
{
    // The cast gives null for a selected object that is not a group, and the command then ends
    // without a word.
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
    // Holds a reference to the group while addNode changes the scene.
    osg::ref_ptr<osg::Group> keep = group;
    // addNode fills report.disabledRigs itself, where loadScene calls disableBrokenRigs. When it
    // returns false and leaves problem empty, the user is told nothing.
    std::string problem;
    if (!_document->addNode("Import File", group, node.get(), &problem, &report.disabledRigs))
    {
        if (!problem.empty())
            FileMessages::tell(this, "Did not import \"" + path + "\": " + fromStd(problem) + ".");
        return;
    }
    tellReadReport("Imported \"" + path + "\"", report);
}

void Scenewright::onRefreshTree(wxCommandEvent&)
{
    _sceneTreeView->refresh();
    _fieldTree->rebuild();
}

/*
 * Keeps a copy of unsaved changes on disk and offers it back after a crash. A change to the
 * document reaches sceneChanged, which starts a one-shot timer while the scene is modified; Notify
 * then writes the copy, and the next change starts the timer again. Once the document is
 * unmodified, the timer stops and the copy is removed. The _kept flag records that this object has
 * a copy to remove.
 */
#include "app/SceneRecovery.h"

#include "app/Scenewright.h"
#include "desktop/FileMessages.h"
#include "desktop/RecoveryFiles.h"
#include "desktop/Utf8Text.h"
#include "document/SceneChange.h"
#include "document/SceneDocument.h"

#include <osgDB/Registry>
#include <zel/SafeScene.h>
#include <zel/ViewManager.h>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

SceneRecovery::SceneRecovery(Scenewright& frame, SceneDocument& document) : _frame(frame), _document(document)
{
    _document.addListener(this);
}

SceneRecovery::~SceneRecovery()
{
    // Stopped first, so that Notify cannot run on an object being destroyed. The copy on disk
    // stays; discard is what removes it.
    Stop();
    _document.removeListener(this);
}

wxString SceneRecovery::question(const wxString& userFile, std::time_t when)
{
    // the name the unsaved-changes question gives the scene
    const wxString name = userFile.empty() ? wxString("Untitled") : wxFileName(userFile).GetFullName();
    const wxString time = wxDateTime(static_cast<time_t>(when)).Format("%Y-%m-%d %H:%M:%S");
    return "Recover the unsaved changes to " + name + " from " + time + "?";
}

bool SceneRecovery::offer()
{
    wxString userFile;
    std::time_t when = 0;
    if (!RecoveryFiles::pending(&userFile, &when))
        return false;
    const int answer =
        wxMessageBox(question(userFile, when), _frame.getAppName(), wxYES_NO | wxICON_QUESTION, &_frame);
    if (answer != wxYES || !_frame.askToSave())
    {
        RecoveryFiles::remove();
        return false;
    }
    const wxString path = RecoveryFiles::scenePath();
    zel::SafeScene::Report report;
    osg::ref_ptr<osg::Node> scene =
        zel::SafeScene::read(toStd(path), osgDB::Registry::instance()->getOptions(), report);
    if (!scene.valid())
    {
        FileMessages::readFailed(&_frame, "recovered scene", path, fromStd(report.error));
        RecoveryFiles::remove();
        return false;
    }
    zel::SafeScene::disableBrokenRigs(scene.get());
    if (_frame.getCurrentObject())
        _frame.setCurrentObject(nullptr, true);
    // The document takes the user's file name, not the path of the copy, while the fields are
    // loaded from beside the copied scene.
    _document.openRecovered(scene.get(), userFile);
    wxString fieldsMessage;
    _document.loadFields(path, &fieldsMessage);
    if (!fieldsMessage.empty())
        _frame.SetStatusText(fieldsMessage);
    zel::ViewManager::instance()->viewAll();
    _frame.refreshManagerDialogs();
    // the copy stays until the scene is saved or its changes given up
    _kept = true;
    return true;
}

bool SceneRecovery::writeCopy()
{
    if (!_document.isModified())
        return false;
    wxString reason;
    std::string writeReason;
    wxString fieldsMessage;
    // Folder, scene and note are made in this order, and a failure skips the steps after it, so
    // reason tells of the step that failed.
    bool written = RecoveryFiles::makeFolder(&reason);
    if (written)
    {
        written = _document.writeCopy(RecoveryFiles::scenePath(), &writeReason, &fieldsMessage);
        if (!written)
            reason = fromStd(writeReason);
    }
    if (written)
    {
        // The note holds an absolute path, which still fits when the program next starts in
        // another folder. A scene without a file is noted with an empty name, shown as "Untitled"
        // in the question.
        wxFileName userFile(_document.getFileName());
        if (!_document.getFileName().empty())
            userFile.MakeAbsolute();
        written = RecoveryFiles::writeNote(_document.getFileName().empty() ? wxString() : userFile.GetFullPath(),
                                           std::time(nullptr), &reason);
    }
    // A later failure does not clear the flag, as an earlier copy may still need removing.
    _kept = _kept || written;
    // every interval again: the status bar, not a box in the user's way
    if (!written)
        _frame.SetStatusText("No copy of the unsaved changes could be kept for a crash: " + reason);
    else if (!fieldsMessage.empty())
        _frame.SetStatusText(fieldsMessage);
    return written;
}

void SceneRecovery::discard()
{
    Stop();
    RecoveryFiles::remove();
    _kept = false;
}

// A running timer is not restarted, so steady editing cannot put the copy off: with an interval of
// 60 seconds, changes at 0, 20 and 50 seconds give one copy at 60.
void SceneRecovery::sceneChanged(const SceneChange&)
{
    if (!_document.isModified())
    {
        // saved, or the changes given up: nothing is left to recover
        Stop();
        // Without this check, a copy left by an earlier run could be deleted before offer has
        // asked about it.
        if (_kept)
            discard();
        return;
    }
    // the interval counts from the first change after the last copy
    if (!IsRunning())
        StartOnce(RecoveryFiles::intervalSeconds() * 1000);
}

void SceneRecovery::Notify()
{
    writeCopy();
}

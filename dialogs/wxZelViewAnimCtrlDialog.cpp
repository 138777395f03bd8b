/*
 * Drives the recording, playback, scrubbing, loading and saving of camera paths from buttons, a
 * slider and a timer. The handlers act on two partners reached through the view manager: the
 * viewer, which records, and the control manipulator, which plays. Recording and loading hand both
 * of them the same osg::AnimationPath. Playback state lives in the manipulator, and the timer
 * polls it to move the slider, the time text and the play icon. Recording and playback exclude
 * each other: starting one stops the other.
 */
#include "dialogs/wxZelViewAnimCtrlDialog.h"

#include "desktop/FileDialogs.h"
#include "dialogs/AnimationPathFile.h"
#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <osg/AnimationPath>
#include <osgProducer/Viewer.h>
#include <zel/AnimationPathCtrlManip.h>
#include <zel/ViewManager.h>

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>

// EVT_TEXT_ENTER reaches onTimeScale only if the layout gives the field the wxTE_PROCESS_ENTER
// style. The slider is bound to thumb tracking alone, so dragging scrubs, while a SetValue from
// the timer raises no event and cannot loop back.
wxBEGIN_EVENT_TABLE(wxZelViewAnimCtrlDialog, wxDialog)
    EVT_COMMAND_SCROLL_THUMBTRACK(XRCID("ID_VIEWANIMCTRL_PROGRESS_SLIDER"), wxZelViewAnimCtrlDialog::onSliderTrack)
    EVT_TIMER(wxZelViewAnimCtrlDialog::ID_PROGRESS_TIMER, wxZelViewAnimCtrlDialog::onTimer)
    EVT_BUTTON(XRCID("ID_VIEWANIMCTRL_RECORD_BUTTON"), wxZelViewAnimCtrlDialog::onRecord)
    EVT_BUTTON(XRCID("ID_VIEWANIMCTRL_PLAY_BUTTON"), wxZelViewAnimCtrlDialog::onPlay)
    EVT_BUTTON(XRCID("ID_VIEWANIMCTRL_STOP_BUTTON"), wxZelViewAnimCtrlDialog::onStop)
    EVT_TEXT_ENTER(XRCID("ID_VIEWANIMCTRL_TIMESCALE_TEXTCTRL"), wxZelViewAnimCtrlDialog::onTimeScale)
    EVT_COMBOBOX(XRCID("ID_VIEWANIMCTRL_LOOP_COMBO"), wxZelViewAnimCtrlDialog::onLoopMode)
    EVT_BUTTON(XRCID("ID_VIEWANIMCTRL_LOAD_BUTTON"), wxZelViewAnimCtrlDialog::onLoad)
    EVT_BUTTON(XRCID("ID_VIEWANIMCTRL_SAVE_BUTTON"), wxZelViewAnimCtrlDialog::onSave)
wxEND_EVENT_TABLE()

namespace {

/** Milliseconds between two looks at the playback position. */
const int progressInterval = 5;

const char* const pathWildcard = "View Animation Path File (*.path)|*.path";

} // namespace

wxZelViewAnimCtrlDialog::wxZelViewAnimCtrlDialog(wxWindow* parent, zel::ViewManager* manager) : _manager(manager)
{
    // LoadDialog creates the window from the layout, so the layouts are registered before it and
    // the XRCCTRL lookups follow it. A lookup yields null when the layout lacks the id, hence the
    // null checks on the controls.
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "ViewAnimCtrl");
    _progress = XRCCTRL(*this, "ID_VIEWANIMCTRL_PROGRESS_SLIDER", wxSlider);
    _progressText = XRCCTRL(*this, "ID_VIEWANIMCTRL_PROGRESS_TEXTCTRL", wxTextCtrl);
    _record = XRCCTRL(*this, "ID_VIEWANIMCTRL_RECORD_BUTTON", wxBitmapButton);
    _play = XRCCTRL(*this, "ID_VIEWANIMCTRL_PLAY_BUTTON", wxBitmapButton);
    _stop = XRCCTRL(*this, "ID_VIEWANIMCTRL_STOP_BUTTON", wxBitmapButton);
    _timeScale = XRCCTRL(*this, "ID_VIEWANIMCTRL_TIMESCALE_TEXTCTRL", wxTextCtrl);
    _loopMode = XRCCTRL(*this, "ID_VIEWANIMCTRL_LOOP_COMBO", wxComboBox);
    if (_record)
        _record->SetBitmapLabel(AnimationIcons::get(AnimationIcons::Record));
    if (_play)
        _play->SetBitmapLabel(AnimationIcons::get(AnimationIcons::Play));
    if (_stop)
        _stop->SetBitmapLabel(AnimationIcons::get(AnimationIcons::Stop));

    // The dialog receives the timer's events, and the id matches the EVT_TIMER entry, so ticks
    // arrive in onTimer whether or not the dialog is shown.
    _timer.reset(new wxTimer(this, ID_PROGRESS_TIMER));
    _timer->Start(progressInterval);
    fitToText(this);
}

wxZelViewAnimCtrlDialog::~wxZelViewAnimCtrlDialog()
{
    // Ends the ticks before the members that onTimer reads are destroyed.
    _timer->Stop();
}

zel::AnimationPathCtrlManip* wxZelViewAnimCtrlDialog::manipulator() const
{
    return _manager.valid() ? _manager->getAnimationPathCtrlManip() : nullptr;
}

osgProducer::Viewer* wxZelViewAnimCtrlDialog::viewer() const
{
    return _manager.valid() ? _manager->getViewer() : nullptr;
}

bool wxZelViewAnimCtrlDialog::recording() const
{
    // Without a viewer this is false, so callers may use viewer() unchecked once it has returned
    // true.
    return viewer() && viewer()->getRecordingAnimationPath();
}

void wxZelViewAnimCtrlDialog::stopRecording()
{
    if (recording())
        viewer()->setRecordingAnimationPath(false);
}

void wxZelViewAnimCtrlDialog::useControlManipulator()
{
    if (!manipulator())
        return;
    // Manipulators are told apart by name: className() is compared with the manager's current type
    // name and is also the key for switching. A manipulator is found only through a valid manager,
    // so _manager needs no check of its own here.
    std::string name = manipulator()->className();
    if (_manager->getCurrentManipTypeName() != name)
        _manager->setManipType(name);
}

void wxZelViewAnimCtrlDialog::setPlayIcon(AnimationIcons::Icon icon)
{
    // Kept up to date even without a button, since updateProgress reads this flag to notice that
    // playback has ended.
    _showingPause = icon == AnimationIcons::Pause;
    if (!_play)
        return;
    _play->SetBitmapLabel(AnimationIcons::get(icon));
    // Refresh only marks the button as dirty; Update paints it at once instead of waiting for the
    // next paint event.
    _play->Refresh();
    _play->Update();
}

void wxZelViewAnimCtrlDialog::reload()
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip)
        return;
    if (_timeScale)
        _timeScale->ChangeValue(wxString::Format("%g", manip->getTimeScale()));
    // The loop mode doubles as the combo index, so the layout must list its entries in the order
    // of osg::AnimationPath::LoopMode: SWING 0, LOOP 1, NO_LOOPING 2. A mode outside the list
    // leaves the selection alone.
    int mode = manip->getLoopMode();
    if (_loopMode && mode >= 0 && mode < static_cast<int>(_loopMode->GetCount()))
        _loopMode->SetSelection(mode);
}

void wxZelViewAnimCtrlDialog::updateProgress()
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip)
        return;
    // a path without looping stops by itself at its end: the button offers
    // Play again instead of a pause that would start it
    if (_showingPause && !manip->isPlaying())
        setPlayIcon(AnimationIcons::Play);
    double time = manip->getTime();
    double length = manip->getTimeLength();
    // The negated test also catches NaN, which fails >= and so becomes 0 like a negative time. As
    // the time is then at least 0, the initial _lastTime of -1 makes the first tick fill the
    // controls.
    if (!(time >= 0.0))
        time = 0.0;
    if (time == _lastTime && length == _lastLength)
        return;
    // The slider counts thousandths of the path: time 2.5 of length 10 gives 250, and time 12 is
    // capped at 1000. A path of length 0 stays at position 0, which avoids the division.
    int position = 0;
    if (length > 0.0)
        position = static_cast<int>(std::min(time / length * 1000.0, 1000.0));
    if (_progress)
        _progress->SetValue(position);
    if (_progressText)
        _progressText->ChangeValue(wxString::Format("%.02f/%.02f", time, length));
    _lastTime = time;
    _lastLength = length;
}

void wxZelViewAnimCtrlDialog::onTimer(wxTimerEvent&)
{
    updateProgress();
}

void wxZelViewAnimCtrlDialog::onSliderTrack(wxScrollEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip || !_progress)
        return;
    useControlManipulator();
    // Inverse of the scale in updateProgress: position 250 on a path of length 10 sets time 2.5.
    manip->setTime(_progress->GetValue() * manip->getTimeLength() * 0.001);
}

void wxZelViewAnimCtrlDialog::onRecord(wxCommandEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    osgProducer::Viewer* scene = viewer();
    if (!manip || !scene)
        return;
    if (scene->getRecordingAnimationPath())
    {
        // the recorded path stays with the viewer and the manipulator
        scene->setRecordingAnimationPath(false);
        return;
    }
    // This check has to come before the steps below, because they stop playback and replace the
    // current path.
    if (_manager->getCurrentManipTypeName() == manip->className())
    {
        wxMessageBox("You can't record view animation with AnimationPath Manipulator.", "Warning",
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    manip->stop();
    setPlayIcon(AnimationIcons::Play);
    scene->setRecordingAnimationPath(true);
    // Each recording starts with an empty path that replaces the former one in both viewer and
    // manipulator, so an earlier flight has to be saved before this point.
    scene->setAnimationPath(new osg::AnimationPath);
    scene->getAnimationPath()->setLoopMode(osg::AnimationPath::LOOP);
    manip->setAnimationPath(scene->getAnimationPath());
}

void wxZelViewAnimCtrlDialog::onPlay(wxCommandEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip)
        return;
    // Play during a recording ends it and stops the manipulator, so that the isPlaying test below
    // starts the new path instead of pausing it.
    if (recording())
    {
        stopRecording();
        manip->stop();
    }
    useControlManipulator();
    if (manip->isPlaying())
    {
        manip->pause();
        setPlayIcon(AnimationIcons::Play);
    }
    else
    {
        manip->play();
        setPlayIcon(AnimationIcons::Pause);
    }
}

void wxZelViewAnimCtrlDialog::onStop(wxCommandEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip)
        return;
    // This leaves the control manipulator driving the view, so onRecord refuses until another
    // manipulator is chosen.
    useControlManipulator();
    stopRecording();
    manip->stop();
    setPlayIcon(AnimationIcons::Play);
}

void wxZelViewAnimCtrlDialog::onTimeScale(wxCommandEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip)
        return;
    useControlManipulator();
    // while recording the path runs at the speed of the flight itself
    if (recording())
        return;
    manip->setTimeScale(std::atof(_timeScale->GetValue().mb_str()));
}

void wxZelViewAnimCtrlDialog::onLoopMode(wxCommandEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip)
        return;
    int mode = _loopMode->GetSelection();
    // An empty selection gives -1, which the range check keeps from the manipulator; playback is
    // stopped in either case.
    if (mode >= osg::AnimationPath::SWING && mode <= osg::AnimationPath::NO_LOOPING)
        manip->setLoopMode(mode);
    manip->stop();
    setPlayIcon(AnimationIcons::Play);
}

void wxZelViewAnimCtrlDialog::onLoad(wxCommandEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip)
        return;
    wxString fileName = FileDialogs::open(this, "Load view animation path file", pathWildcard);
    if (fileName.empty() || !wxFileName::FileExists(fileName))
        return;
    osg::ref_ptr<osg::AnimationPath> path = AnimationPathFile::read(fileName);
    manip->setAnimationPath(path.get());
    if (osgProducer::Viewer* scene = viewer())
        scene->setAnimationPath(path.get());
    // The icon is not set here: if it shows Pause, the next timer tick finds the manipulator
    // stopped and restores Play.
    manip->stop();
    reload();
}

void wxZelViewAnimCtrlDialog::onSave(wxCommandEvent&)
{
    zel::AnimationPathCtrlManip* manip = manipulator();
    if (!manip || !viewer() || !viewer()->getAnimationPath())
        return;
    wxString fileName = FileDialogs::save(this, "Save the view animation path file", pathWildcard);
    // The manipulator's path is the one written, so it is checked before the dereference below.
    // The earlier test of the viewer's path avoids asking for a file name when the viewer has no
    // path.
    if (fileName.empty() || !manip->getAnimationPath())
        return;
    AnimationPathFile::write(fileName, *manip->getAnimationPath());
}

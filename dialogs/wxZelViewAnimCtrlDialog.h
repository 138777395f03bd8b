#pragma once

#include "dialogs/AnimationIcons.h"

#include <osg/ref_ptr>

#include <wx/dialog.h>
#include <wx/timer.h>

#include <memory>

class wxBitmapButton;
class wxComboBox;
class wxScrollEvent;
class wxSlider;
class wxTextCtrl;

namespace osgProducer {
class Viewer;
}

namespace zel {
class AnimationPathCtrlManip;
class ViewManager;
}

/** Records camera flights into the viewer's animation path, plays them back
 *  with the view manager's animation path control manipulator, scrubs
 *  through them and loads and saves them as ".path" files. */
class wxZelViewAnimCtrlDialog : public wxDialog
{
public:
    enum
    {
        ID_PROGRESS_TIMER = 2000
    };

    wxZelViewAnimCtrlDialog(wxWindow* parent, zel::ViewManager* manager);
    ~wxZelViewAnimCtrlDialog() override;

    /** The speed field and the loop combo from the control manipulator. */
    void reload();
    /** Shows the manipulator's time and the path's length when either
     *  changed since the last time it was shown (every timer tick), and
     *  puts the play icon back when playback ended by itself. Cheap when
     *  nothing changed: the timer ticks every 5 ms for the whole run. */
    void updateProgress();

private:
    zel::AnimationPathCtrlManip* manipulator() const;
    osgProducer::Viewer* viewer() const;
    bool recording() const;
    void stopRecording();
    /** Makes the control manipulator drive the view, unless it already does. */
    void useControlManipulator();
    void setPlayIcon(AnimationIcons::Icon icon);

    void onSliderTrack(wxScrollEvent& event);
    void onTimer(wxTimerEvent& event);
    void onRecord(wxCommandEvent& event);
    void onPlay(wxCommandEvent& event);
    void onStop(wxCommandEvent& event);
    void onTimeScale(wxCommandEvent& event);
    void onLoopMode(wxCommandEvent& event);
    void onLoad(wxCommandEvent& event);
    void onSave(wxCommandEvent& event);

    osg::ref_ptr<zel::ViewManager> _manager;
    wxSlider* _progress = nullptr;
    wxTextCtrl* _progressText = nullptr;
    wxBitmapButton* _record = nullptr;
    wxBitmapButton* _play = nullptr;
    wxBitmapButton* _stop = nullptr;
    wxTextCtrl* _timeScale = nullptr;
    wxComboBox* _loopMode = nullptr;
    std::unique_ptr<wxTimer> _timer;

    /** The progress last shown, so a tick changes the controls only when
     *  it moved; each dialog keeps its own. */
    double _lastTime = -1.0;
    double _lastLength = 0.0;
    /** The play button shows the pause icon. */
    bool _showingPause = false;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include <osg/Vec4>
#include <osg/ref_ptr>

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace zel {
class PostFXManager;
class FaderEffect;
class MotionBlurEffect;
} // namespace zel

/** The fader and the motion blur of the post-effects manager, edited live.
 *  The effects are found once, at construction: the last fader and the last
 *  motion blur the manager holds then; a missing one leaves its controls
 *  inert. */
class wxZelPostFXDialog : public wxDialog
{
public:
    wxZelPostFXDialog(wxWindow* parent, zel::PostFXManager* manager);
    ~wxZelPostFXDialog() override;

    /** Loads the controls, and the fader colour the dialog keeps, from the
     *  effects. */
    void reload();

private:
    void findEffects();
    void showFaderColour();

    void onFaderEnable(wxCommandEvent& event);
    void onFaderColour(wxCommandEvent& event);
    void onFaderAlpha(wxCommandEvent& event);
    void onMotionBlurEnable(wxCommandEvent& event);
    void onPersistence(wxCommandEvent& event);

    osg::ref_ptr<zel::PostFXManager> _manager;
    osg::ref_ptr<zel::FaderEffect> _fader;
    osg::ref_ptr<zel::MotionBlurEffect> _motionBlur;
    /** The fader colour as last known here: the colour button changes only
     *  its red, green and blue, the alpha field only its alpha. */
    osg::Vec4 _faderColour{0.0f, 0.0f, 0.0f, 0.0f};

    wxCheckBox* _faderEnable = nullptr;
    wxTextCtrl* _faderAlpha = nullptr;
    wxCheckBox* _motionBlurEnable = nullptr;
    wxTextCtrl* _persistence = nullptr;

    wxDECLARE_EVENT_TABLE();
};

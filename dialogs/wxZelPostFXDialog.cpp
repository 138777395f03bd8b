/*
 * Edits one fader and one motion blur taken from the post-effects manager, as the user works.
 * Construction loads the layout, finds the effects and the controls, then fills the controls
 * through reload(). After that each handler writes its value to the effect and shows what the
 * effect then reports, so the controls follow the effect and not the raw input. The fader colour
 * is also kept in the dialog, because its alpha is typed in a field while the rest comes from a
 * colour chooser.
 */
#include "dialogs/wxZelPostFXDialog.h"

#include "dialogs/ColourChooser.h"
#include "dialogs/SettingsFields.h"
#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(wxZelPostFXDialog, wxDialog)
    EVT_CHECKBOX(XRCID("ID_POSTFX_FADER_CHECK"), wxZelPostFXDialog::onFaderEnable)
    EVT_BUTTON(XRCID("ID_POSTFX_FADER_COLOR_BUTTON"), wxZelPostFXDialog::onFaderColour)
    EVT_TEXT_ENTER(XRCID("ID_POSTFX_FADER_ALPHA_TEXT"), wxZelPostFXDialog::onFaderAlpha)
    EVT_CHECKBOX(XRCID("ID_POSTFX_MOTIONBLUR_CHECK"), wxZelPostFXDialog::onMotionBlurEnable)
    EVT_TEXT_ENTER(XRCID("ID_POSTFX_MOTIONBLUR_PERSIST_TEXT"), wxZelPostFXDialog::onPersistence)
wxEND_EVENT_TABLE()

wxZelPostFXDialog::wxZelPostFXDialog(wxWindow* parent, zel::PostFXManager* manager) : _manager(manager)
{
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "PostFX");
    // Must come before reload(), which fills only the controls of effects already found.
    findEffects();
    _faderEnable = XRCCTRL(*this, "ID_POSTFX_FADER_CHECK", wxCheckBox);
    _faderAlpha = XRCCTRL(*this, "ID_POSTFX_FADER_ALPHA_TEXT", wxTextCtrl);
    _motionBlurEnable = XRCCTRL(*this, "ID_POSTFX_MOTIONBLUR_CHECK", wxCheckBox);
    _persistence = XRCCTRL(*this, "ID_POSTFX_MOTIONBLUR_PERSIST_TEXT", wxTextCtrl);
    reload();
    fitToText(this);
}

wxZelPostFXDialog::~wxZelPostFXDialog() = default;

void wxZelPostFXDialog::findEffects()
{
    if (!_manager.valid())
        return;
    // a later effect of a kind replaces an earlier one: the last is edited
    for (unsigned int i = 0; i < _manager->getNumEffects(); ++i)
    {
        // The casts sort the effects by kind and pass over all others. With a fader at index 0, a
        // motion blur at 1 and a fader at 2, the fader at 2 ends up in _fader.
        zel::PostEffect* effect = _manager->getEffect(i);
        if (zel::FaderEffect* fader = dynamic_cast<zel::FaderEffect*>(effect))
            _fader = fader;
        else if (zel::MotionBlurEffect* motionBlur = dynamic_cast<zel::MotionBlurEffect*>(effect))
            _motionBlur = motionBlur;
    }
}

void wxZelPostFXDialog::reload()
{
    if (!_manager.valid())
        return;
    if (_fader.valid())
    {
        SettingsFields::show(_faderEnable, _fader->getEnable());
        showFaderColour();
    }
    if (_motionBlur.valid())
    {
        SettingsFields::show(_motionBlurEnable, _motionBlur->getEnable());
        SettingsFields::show(_persistence, _motionBlur->getPersistence());
    }
}

/** The fader's colour as the dialog remembers it, and its alpha in the field. */
void wxZelPostFXDialog::showFaderColour()
{
    // Every change to the fader colour ends here, so the remembered colour is again the one the
    // effect holds.
    _faderColour = _fader->getColor();
    SettingsFields::show(_faderAlpha, _faderColour.a());
}

void wxZelPostFXDialog::onFaderEnable(wxCommandEvent& event)
{
    if (_manager.valid() && _fader.valid())
    {
        _fader->setEnable(event.IsChecked());
        SettingsFields::show(_faderEnable, _fader->getEnable());
    }
}

void wxZelPostFXDialog::onFaderColour(wxCommandEvent&)
{
    if (!_manager.valid() || !_fader.valid())
        return;
    // The chooser starts from the effect's current colour; cancelling leaves both the effect and
    // the remembered colour alone.
    osg::Vec4 chosen = _fader->getColor();
    if (!ColourChooser::chooseColour(this, chosen))
        return;
    // the dialog gives red, green and blue; the alpha is always the field's,
    // Enter or not
    _faderColour.set(chosen.r(), chosen.g(), chosen.b(), static_cast<float>(SettingsFields::read(_faderAlpha)));
    // For example, choosing pure green with 0.5 in the alpha field sends (0, 1, 0, 0.5), whatever
    // alpha the effect had before.
    _fader->setColor(_faderColour);
    showFaderColour();
}

void wxZelPostFXDialog::onFaderAlpha(wxCommandEvent&)
{
    if (!_manager.valid() || !_fader.valid())
        return;
    // Only the alpha is replaced: red, green and blue are those remembered at the last
    // showFaderColour().
    _faderColour.a() = static_cast<float>(SettingsFields::read(_faderAlpha));
    _fader->setColor(_faderColour);
    showFaderColour();
}

void wxZelPostFXDialog::onMotionBlurEnable(wxCommandEvent& event)
{
    if (_manager.valid() && _motionBlur.valid())
    {
        _motionBlur->setEnable(event.IsChecked());
        SettingsFields::show(_motionBlurEnable, _motionBlur->getEnable());
    }
}

void wxZelPostFXDialog::onPersistence(wxCommandEvent&)
{
    if (_manager.valid() && _motionBlur.valid())
    {
        _motionBlur->setPersistence(SettingsFields::read(_persistence));
        SettingsFields::show(_persistence, _motionBlur->getPersistence());
    }
}

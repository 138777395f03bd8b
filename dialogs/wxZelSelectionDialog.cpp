/*
 * Edits whether objects can be selected and how the selection highlight is drawn. The selectable
 * flag belongs to the selection manager, while the other settings belong to the decorator the
 * manager hands out, which decorator() fetches anew for each use. The constructor binds the
 * controls and fills them through reload(). Each handler writes one setting and, where a control
 * displays it, reads it back, so the dialog shows what was accepted.
 */
#include "dialogs/wxZelSelectionDialog.h"

#include "dialogs/ColourChooser.h"
#include "dialogs/SettingsFields.h"
#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <zel/SelectionManager.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(wxZelSelectionDialog, wxDialog)
    EVT_CHECKBOX(XRCID("ID_SELECTION_SELECT_CHECKBOX"), wxZelSelectionDialog::onSelectable)
    EVT_CHECKBOX(XRCID("ID_SELECTION_HIGHLIGHT_CHECKBOX"), wxZelSelectionDialog::onHighlight)
    EVT_CHECKBOX(XRCID("ID_SELECTION_TEXTURING_CHECKBOX"), wxZelSelectionDialog::onTexturing)
    EVT_CHECKBOX(XRCID("ID_SELECTION_LIGHTING_CHECKBOX"), wxZelSelectionDialog::onLighting)
    EVT_TEXT_ENTER(XRCID("ID_SELECTION_OFFSETFACTOR_TEXTCTRL"), wxZelSelectionDialog::onOffsetFactor)
    EVT_TEXT_ENTER(XRCID("ID_SELECTION_OFFSETUNITS_TEXTCTRL"), wxZelSelectionDialog::onOffsetUnits)
    EVT_TEXT_ENTER(XRCID("ID_SELECTION_LINEWIDTH_TEXTCTRL"), wxZelSelectionDialog::onLineWidth)
    EVT_COMBOBOX(XRCID("ID_SELECTION_POLYMODE_COMBO"), wxZelSelectionDialog::onPolygonMode)
    EVT_BUTTON(XRCID("ID_SELECTION_EMISSIONCOLOR_BUTTON"), wxZelSelectionDialog::onEmissionColour)
wxEND_EVENT_TABLE()

wxZelSelectionDialog::wxZelSelectionDialog(wxWindow* parent, zel::SelectionManager* manager) : _manager(manager)
{
    // The layout has to be loaded before the lookups, which search the children it creates, and
    // the lookups have to be done before reload() fills the controls.
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "Selection");
    _selectable = XRCCTRL(*this, "ID_SELECTION_SELECT_CHECKBOX", wxCheckBox);
    _highlight = XRCCTRL(*this, "ID_SELECTION_HIGHLIGHT_CHECKBOX", wxCheckBox);
    _texturing = XRCCTRL(*this, "ID_SELECTION_TEXTURING_CHECKBOX", wxCheckBox);
    _lighting = XRCCTRL(*this, "ID_SELECTION_LIGHTING_CHECKBOX", wxCheckBox);
    _offsetFactor = XRCCTRL(*this, "ID_SELECTION_OFFSETFACTOR_TEXTCTRL", wxTextCtrl);
    _offsetUnits = XRCCTRL(*this, "ID_SELECTION_OFFSETUNITS_TEXTCTRL", wxTextCtrl);
    _lineWidth = XRCCTRL(*this, "ID_SELECTION_LINEWIDTH_TEXTCTRL", wxTextCtrl);
    _polygonMode = XRCCTRL(*this, "ID_SELECTION_POLYMODE_COMBO", wxComboBox);
    reload();
    fitToText(this);
}

wxZelSelectionDialog::~wxZelSelectionDialog() = default;

// Gives null both without a manager and when the manager has no decorator, so callers need a
// single test. The pointer is not kept between events: a decorator replaced in the manager is
// picked up at the next edit.
zel::SelectionDecorator* wxZelSelectionDialog::decorator() const
{
    return _manager.valid() ? _manager->getSelectionDecorator() : nullptr;
}

void wxZelSelectionDialog::reload()
{
    if (!_manager.valid())
        return;
    // Shown before the decorator is asked for, because this flag comes from the manager and is
    // available even when there is no decorator.
    SettingsFields::show(_selectable, _manager->getSelectable());
    zel::SelectionDecorator* highlight = decorator();
    // The highlight controls then stay as they were.
    if (!highlight)
        return;
    SettingsFields::show(_highlight, highlight->getEnable());
    SettingsFields::show(_offsetFactor, highlight->getOffsetFactor());
    SettingsFields::show(_offsetUnits, highlight->getOffsetUnits());
    // The mode is turned into a row index here, and onPolygonMode() turns the row's text back into
    // a mode; the two SettingsFields functions have to agree with the rows of the layout.
    SettingsFields::select(_polygonMode, SettingsFields::polygonModeIndex(highlight->getPolygonMode()));
    SettingsFields::show(_lineWidth, highlight->getLineWidth());
    SettingsFields::show(_texturing, highlight->getTexturing());
    SettingsFields::show(_lighting, highlight->getLighting());
}

void wxZelSelectionDialog::onSelectable(wxCommandEvent& event)
{
    if (_manager.valid())
    {
        _manager->setSelectable(event.IsChecked());
        // The box is set from the manager and not from the click, so it would fall back if the
        // manager did not take the new value.
        SettingsFields::show(_selectable, _manager->getSelectable());
    }
}

void wxZelSelectionDialog::onHighlight(wxCommandEvent& event)
{
    // Without a decorator the click changes nothing but the box itself, as in the handlers below.
    if (zel::SelectionDecorator* highlight = decorator())
    {
        highlight->setEnable(event.IsChecked());
        SettingsFields::show(_highlight, highlight->getEnable());
    }
}

void wxZelSelectionDialog::onTexturing(wxCommandEvent& event)
{
    if (zel::SelectionDecorator* highlight = decorator())
    {
        // This is the highlight's own texturing setting; the producer dialog has a separate one
        // for the whole view.
        highlight->setTexturing(event.IsChecked());
        SettingsFields::show(_texturing, highlight->getTexturing());
    }
}

void wxZelSelectionDialog::onLighting(wxCommandEvent& event)
{
    if (zel::SelectionDecorator* highlight = decorator())
    {
        highlight->setLighting(event.IsChecked());
        SettingsFields::show(_lighting, highlight->getLighting());
    }
}

void wxZelSelectionDialog::onOffsetFactor(wxCommandEvent&)
{
    if (zel::SelectionDecorator* highlight = decorator())
    {
        // Runs on Enter only, so a half-typed number never reaches the decorator. The value is
        // narrowed to float.
        highlight->setOffsetFactor(static_cast<float>(SettingsFields::read(_offsetFactor)));
        // Replaces the typed text with the stored value, so the field shows the number in effect
        // even when the input was read or rounded differently.
        SettingsFields::show(_offsetFactor, highlight->getOffsetFactor());
    }
}

void wxZelSelectionDialog::onOffsetUnits(wxCommandEvent&)
{
    if (zel::SelectionDecorator* highlight = decorator())
    {
        // The factor and the units are sent separately: Enter here leaves an unconfirmed edit in
        // the factor field unsent.
        highlight->setOffsetUnits(static_cast<float>(SettingsFields::read(_offsetUnits)));
        SettingsFields::show(_offsetUnits, highlight->getOffsetUnits());
    }
}

void wxZelSelectionDialog::onLineWidth(wxCommandEvent&)
{
    if (zel::SelectionDecorator* highlight = decorator())
    {
        // The width goes to the decorator as read, with no range check here; the line below shows
        // whatever it then reports.
        highlight->setLineWidth(static_cast<float>(SettingsFields::read(_lineWidth)));
        SettingsFields::show(_lineWidth, highlight->getLineWidth());
    }
}

void wxZelSelectionDialog::onPolygonMode(wxCommandEvent&)
{
    zel::SelectionDecorator* highlight = decorator();
    // The combo box is tested as well, because its text is the only source of the new mode.
    if (!highlight || !_polygonMode)
        return;
    // by the text shown, as the producer dialog does: anything else is points
    wxString text = SettingsFields::text(_polygonMode);
    highlight->setPolygonMode(SettingsFields::polygonModeOf(text));
    // Selects the row of the mode now held, so a text that was taken as points also ends up shown
    // as points if the decorator accepted it.
    SettingsFields::select(_polygonMode, SettingsFields::polygonModeIndex(highlight->getPolygonMode()));
}

void wxZelSelectionDialog::onEmissionColour(wxCommandEvent&)
{
    zel::SelectionDecorator* highlight = decorator();
    if (!highlight)
        return;
    // A copy of the current colour, which the chooser edits in place. It is written back only when
    // the chooser returns true, so cancelling leaves the highlight untouched. No control displays
    // this colour, so nothing is refreshed.
    osg::Vec4 colour = highlight->getEmissionColor();
    if (ColourChooser::chooseColour(this, colour))
        highlight->setEmissionColor(colour);
}

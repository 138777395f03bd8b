/*
 * Shows the view manager's settings and writes the user's edits back to it. A typical handler
 * reads its control, calls a setter and then loads the getter's value back into the control, while
 * reload fills the whole dialog through the smaller reload methods. The settings live in the
 * zel::ViewManager; the dialog keeps pointers to its controls and a table that pairs number fields
 * with setters and getters. Several combo choices are turned from text into the manager's numbers
 * and shown again by index, so texts, numbers and the entry order in the layout have to agree.
 */
#include "dialogs/wxZelViewDialog.h"

#include "dialogs/ColourChooser.h"
#include "dialogs/SettingsFields.h"
#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <zel/ViewManager.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

// The text fields react to Enter, which needs the wxTE_PROCESS_ENTER style in the layout. Seven of
// them share onNumber. wxID_ANY sends the check boxes to onCheck, so a new check box needs a
// branch there and no entry here.
wxBEGIN_EVENT_TABLE(wxZelViewDialog, wxDialog)
    EVT_BUTTON(XRCID("ID_VIEW_VIEW_GET_BUTTON"), wxZelViewDialog::onGet)
    EVT_BUTTON(XRCID("ID_VIEW_VIEW_SET_BUTTON"), wxZelViewDialog::onSet)
    EVT_BUTTON(XRCID("ID_VIEW_BGCOLOR_BUTTON"), wxZelViewDialog::onBackground)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_PROJ_HORFOV_TEXT"), wxZelViewDialog::onHorizontalFov)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_PROJ_VERTFOV_TEXT"), wxZelViewDialog::onVerticalFov)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_PROJ_NEAR_TEXT"), wxZelViewDialog::onNumber)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_PROJ_FAR_TEXT"), wxZelViewDialog::onNumber)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_PROJ_NEARFARRATIO_TEXT"), wxZelViewDialog::onNumber)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_SEEK_RATIO_TEXT"), wxZelViewDialog::onNumber)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_SEEK_NODERATIO_TEXT"), wxZelViewDialog::onNumber)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_SEEK_DURATION_TEXT"), wxZelViewDialog::onNumber)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_STEREO_SEP_TEXT"), wxZelViewDialog::onNumber)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_STEREO_HORSEP_TEXT"), wxZelViewDialog::onSplitSeparation)
    EVT_TEXT_ENTER(XRCID("ID_VIEW_STEREO_VERTSEP_TEXT"), wxZelViewDialog::onSplitSeparation)
    EVT_CHECKBOX(wxID_ANY, wxZelViewDialog::onCheck)
    EVT_COMBOBOX(XRCID("ID_VIEW_PROJ_CLIPCALC_COMBO"), wxZelViewDialog::onClipCalc)
    EVT_COMBOBOX(XRCID("ID_VIEW_MANIP_TYPE_COMBO"), wxZelViewDialog::onManipulator)
    EVT_COMBOBOX(XRCID("ID_VIEW_SEEK_UPMODE_COMBO"), wxZelViewDialog::onUpMode)
    EVT_COMBOBOX(XRCID("ID_VIEW_SEEK_TARGETTYPE_COMBO"), wxZelViewDialog::onTargetType)
    EVT_COMBOBOX(XRCID("ID_VIEW_STEREO_MODE_COMBO"), wxZelViewDialog::onStereoMode)
wxEND_EVENT_TABLE()

namespace {

using Fields = SettingsFields;

/** The stereo modes in the order of osg::DisplaySettings::StereoMode. */
const char* const stereoModes[] = {"Quad Buffer",    "Anaglyphic", "Horizontal Split",     "Vertical Split",
                                   "Left Eye",       "Right Eye",  "Horizontal Interlace", "Vertical Interlace"};

/** The up mode entry of a manager value: "None" is never shown, as it
 *  writes the same value as "Coord.System". */
int upModeIndex(int mode)
{
    // Reverse of the mapping in onUpMode: value 3 is shown as entry 2, so the manager's value
    // cannot serve as the index itself. Other values, such as 2, give -1, the wx number for no
    // selection.
    switch (mode)
    {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return -1;
    }
}

} // namespace

wxZelViewDialog::wxZelViewDialog(wxWindow* parent, zel::ViewManager* manager) : _manager(manager)
{
    // The controls exist only once LoadDialog has built the window, so the lookups below have to
    // come after it. A lookup is null when the layout has no such id.
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "View");
    const char* positions[] = {"ID_VIEW_VIEW_POSX_TEXT", "ID_VIEW_VIEW_POSY_TEXT", "ID_VIEW_VIEW_POSZ_TEXT"};
    const char* orientations[] = {"ID_VIEW_VIEW_ORIH_TEXT", "ID_VIEW_VIEW_ORIP_TEXT", "ID_VIEW_VIEW_ORIR_TEXT"};
    // The index ties a field to a vector component: 0, 1 and 2 are x, y and z of the position, and
    // the three angles in the order getEulerOrientation returns them.
    for (int i = 0; i < 3; ++i)
    {
        _position[i] = XRCCTRL(*this, positions[i], wxTextCtrl);
        _orientation[i] = XRCCTRL(*this, orientations[i], wxTextCtrl);
    }
    _distance = XRCCTRL(*this, "ID_VIEW_VIEW_DISTANCE_TEXT", wxTextCtrl);

    _horizontalFov = XRCCTRL(*this, "ID_VIEW_PROJ_HORFOV_TEXT", wxTextCtrl);
    _verticalFov = XRCCTRL(*this, "ID_VIEW_PROJ_VERTFOV_TEXT", wxTextCtrl);
    _autoAspect = XRCCTRL(*this, "ID_VIEW_PROJ_AUTOASPECT_CHECK", wxCheckBox);
    _near = XRCCTRL(*this, "ID_VIEW_PROJ_NEAR_TEXT", wxTextCtrl);
    _far = XRCCTRL(*this, "ID_VIEW_PROJ_FAR_TEXT", wxTextCtrl);
    _clipCalc = XRCCTRL(*this, "ID_VIEW_PROJ_CLIPCALC_COMBO", wxComboBox);
    _nearFarRatio = XRCCTRL(*this, "ID_VIEW_PROJ_NEARFARRATIO_TEXT", wxTextCtrl);

    _manipulator = XRCCTRL(*this, "ID_VIEW_MANIP_TYPE_COMBO", wxComboBox);
    _fullScreen = XRCCTRL(*this, "ID_VIEW_PERF_FULLSCREEN_CHECK", wxCheckBox);

    _seekable = XRCCTRL(*this, "ID_VIEW_SEEK_CHECK", wxCheckBox);
    _upMode = XRCCTRL(*this, "ID_VIEW_SEEK_UPMODE_COMBO", wxComboBox);
    _targetType = XRCCTRL(*this, "ID_VIEW_SEEK_TARGETTYPE_COMBO", wxComboBox);
    _seekRatio = XRCCTRL(*this, "ID_VIEW_SEEK_RATIO_TEXT", wxTextCtrl);
    _seekNodeRatio = XRCCTRL(*this, "ID_VIEW_SEEK_NODERATIO_TEXT", wxTextCtrl);
    _seekDuration = XRCCTRL(*this, "ID_VIEW_SEEK_DURATION_TEXT", wxTextCtrl);

    _stereo = XRCCTRL(*this, "ID_VIEW_STEREO_CHECK", wxCheckBox);
    _stereoMode = XRCCTRL(*this, "ID_VIEW_STEREO_MODE_COMBO", wxComboBox);
    _separation = XRCCTRL(*this, "ID_VIEW_STEREO_SEP_TEXT", wxTextCtrl);
    _horizontalSeparation = XRCCTRL(*this, "ID_VIEW_STEREO_HORSEP_TEXT", wxTextCtrl);
    _verticalSeparation = XRCCTRL(*this, "ID_VIEW_STEREO_VERTSEP_TEXT", wxTextCtrl);
    _stereoAutoAspect = XRCCTRL(*this, "ID_VIEW_STEREO_AUTOASPECT_CHECK", wxCheckBox);

    using M = zel::ViewManager;
    // The table copies the pointers found above, so it has to be built after the lookups. A new
    // number field needs a row here, an EVT_TEXT_ENTER entry for onNumber and a line in one of the
    // reload methods. The fields of view are kept out because a change there refreshes both of
    // them, and the split separations because they are handled as integers.
    _numberFields = {
        {_near, &M::setNear, &M::getNear},
        {_far, &M::setFar, &M::getFar},
        {_nearFarRatio, &M::setNearFarRatio, &M::getNearFarRatio},
        {_seekRatio, &M::setSeekRatio, &M::getSeekRatio},
        {_seekNodeRatio, &M::setSeekNodeRatio, &M::getSeekNodeRatio},
        {_seekDuration, &M::setSeekDuration, &M::getSeekDuration},
        {_separation, &M::setStereoSeparation, &M::getStereoSeparation},
    };
    reload();
    fitToText(this);
}

wxZelViewDialog::~wxZelViewDialog() = default;

void wxZelViewDialog::reload()
{
    // This check also covers the helpers for fields of view, clipping, seeking and stereo, which
    // use _manager unchecked; any new caller of theirs must test it first. Without a manager the
    // controls keep what the layout gave them.
    if (!_manager.valid())
        return;
    reloadCamera();
    reloadFieldsOfView();
    reloadClipping();

    // the manager offers the manipulators of the viewer it has now
    if (_manipulator)
    {
        // Without the Clear, each reload would append the names once more. It drops the selection
        // along with the entries, so showManipulator has to follow the loop.
        _manipulator->Clear();
        for (unsigned int i = 0; i < _manager->getNumManipTypes(); ++i)
            _manipulator->Append(wxString::FromUTF8(_manager->getManipTypeName(i).c_str()));
        showManipulator();
    }
    Fields::show(_fullScreen, _manager->getFullScreen());

    reloadSeeking();
    reloadStereo();
}

void wxZelViewDialog::reloadCamera()
{
    // Tested here as well, since onGet and callers outside the class reach this method without
    // going through reload.
    if (!_manager.valid())
        return;
    osg::Vec3d position = _manager->getPosition();
    osg::Vec3 orientation = _manager->getEulerOrientation();
    for (int i = 0; i < 3; ++i)
    {
        Fields::show(_position[i], position[i]);
        Fields::show(_orientation[i], orientation[i]);
    }
    Fields::show(_distance, _manager->getDistance());
}

/** Both fields of view and the auto-aspect box: with auto aspect on, the
 *  manager derives one field from the other. */
void wxZelViewDialog::reloadFieldsOfView()
{
    Fields::show(_horizontalFov, _manager->getHorizontalFov());
    Fields::show(_verticalFov, _manager->getVerticalFov());
    Fields::show(_autoAspect, _manager->getAutoAspect());
}

void wxZelViewDialog::reloadClipping()
{
    Fields::show(_near, _manager->getNear());
    Fields::show(_far, _manager->getFar());
    // The mode is used directly as the combo index, matching the numbers 0, 1 and 2 that
    // onClipCalc writes.
    Fields::select(_clipCalc, _manager->getClipCalcMode());
    Fields::show(_nearFarRatio, _manager->getNearFarRatio());
}

void wxZelViewDialog::reloadSeeking()
{
    Fields::show(_seekable, _manager->getSeekable());
    // The up mode needs upModeIndex because its values skip 2, whereas the target type below
    // already is an index.
    Fields::select(_upMode, upModeIndex(_manager->getSeekUpMode()));
    Fields::select(_targetType, _manager->getSeekTargetType());
    Fields::show(_seekRatio, _manager->getSeekRatio());
    Fields::show(_seekNodeRatio, _manager->getSeekNodeRatio());
    Fields::show(_seekDuration, _manager->getSeekDuration());
}

void wxZelViewDialog::reloadStereo()
{
    Fields::show(_stereo, _manager->getStereo());
    Fields::select(_stereoMode, _manager->getStereoMode());
    Fields::show(_separation, _manager->getStereoSeparation());
    // The split separations are shown and read as integers, unlike the stereo separation above,
    // which is a double.
    Fields::showInteger(_horizontalSeparation, _manager->getStereoHorizontalSeparation());
    Fields::showInteger(_verticalSeparation, _manager->getStereoVerticalSeparation());
    Fields::show(_stereoAutoAspect, _manager->getStereoAutoAdjustAspectRatio());
}

void wxZelViewDialog::showManipulator()
{
    // An empty list is left alone. The match is case-sensitive, where FindString would ignore case
    // by default; a name that is not in the list gives wxNOT_FOUND, which is -1.
    if (_manipulator && _manipulator->GetCount() > 0)
        Fields::select(_manipulator,
                       _manipulator->FindString(wxString::FromUTF8(_manager->getCurrentManipTypeName().c_str()), true));
}

void wxZelViewDialog::onGet(wxCommandEvent&)
{
    reloadCamera();
}

void wxZelViewDialog::onSet(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    // Position, orientation and distance are written together from the seven fields, so a camera
    // that has moved since the last Get is replaced as a whole. The position keeps double
    // precision, while the angles are narrowed to the float of osg::Vec3.
    _manager->setPosition(
        osg::Vec3d(Fields::read(_position[0]), Fields::read(_position[1]), Fields::read(_position[2])));
    _manager->setEulerOrientation(osg::Vec3(static_cast<float>(Fields::read(_orientation[0])),
                                            static_cast<float>(Fields::read(_orientation[1])),
                                            static_cast<float>(Fields::read(_orientation[2]))));
    _manager->setDistance(Fields::read(_distance));
    reloadCamera();
}

void wxZelViewDialog::onHorizontalFov(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    _manager->setHorizontalFov(Fields::read(_horizontalFov));
    reloadFieldsOfView();
}

void wxZelViewDialog::onVerticalFov(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    _manager->setVerticalFov(Fields::read(_verticalFov));
    reloadFieldsOfView();
}

void wxZelViewDialog::onNumber(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    // The control that sent the event picks the row, so one handler serves the whole table. The
    // null test skips rows whose control the layout lacks.
    for (const NumberField& number : _numberFields)
        if (number.field && number.field == event.GetEventObject())
        {
            (_manager.get()->*number.set)(Fields::read(number.field));
            // The parentheses around the ->* expression are required, because a call binds tighter
            // than ->*. Reading back corrects the display: if a setter clamped 500 to 100, the
            // field would now show 100.
            Fields::show(number.field, (_manager.get()->*number.get)());
            // a near clip beyond the far one pushes the far one out
            if (number.field == _near)
                Fields::show(_far, _manager->getFar());
            return;
        }
}

void wxZelViewDialog::onSplitSeparation(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    wxObject* field = event.GetEventObject();
    // Only the field that sent the event is written, so text still being typed in the other one is
    // neither applied nor overwritten.
    if (field == _horizontalSeparation)
    {
        _manager->setStereoHorizontalSeparation(Fields::readInteger(_horizontalSeparation));
        Fields::showInteger(_horizontalSeparation, _manager->getStereoHorizontalSeparation());
    }
    else if (field == _verticalSeparation)
    {
        _manager->setStereoVerticalSeparation(Fields::readInteger(_verticalSeparation));
        Fields::showInteger(_verticalSeparation, _manager->getStereoVerticalSeparation());
    }
}

void wxZelViewDialog::onCheck(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    bool ticked = event.IsChecked();
    // The sender is compared with the known boxes one by one; a box without a branch here changes
    // nothing in the manager.
    wxObject* box = event.GetEventObject();
    if (box == _autoAspect)
    {
        // Switching auto aspect can alter a field of view, so both fields are reloaded along with
        // the box.
        _manager->setAutoAspect(ticked);
        reloadFieldsOfView();
    }
    else if (box == _fullScreen)
    {
        _manager->setFullScreen(ticked);
        Fields::show(_fullScreen, _manager->getFullScreen());
        // a full-screen view would cover the dialog that can undo it
        if (ticked)
            Raise();
    }
    else if (box == _seekable)
    {
        _manager->setSeekable(ticked);
        Fields::show(_seekable, _manager->getSeekable());
    }
    else if (box == _stereo)
    {
        _manager->setStereo(ticked);
        Fields::show(_stereo, _manager->getStereo());
    }
    else if (box == _stereoAutoAspect)
    {
        _manager->setStereoAutoAdjustAspectRatio(ticked);
        Fields::show(_stereoAutoAspect, _manager->getStereoAutoAdjustAspectRatio());
    }
}

void wxZelViewDialog::onClipCalc(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    // The choice is taken from the text: "Manual" writes 0, "By Bounding" writes 1 and any other
    // text writes 2. The number read back is then used as the entry index, so "By Bounding" has to
    // stay second in the list.
    wxString text = Fields::text(_clipCalc);
    _manager->setClipCalcMode(text == "Manual" ? 0 : text == "By Bounding" ? 1 : 2);
    Fields::select(_clipCalc, _manager->getClipCalcMode());
}

void wxZelViewDialog::onManipulator(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    // The names were decoded from UTF-8 in reload, so encoding the text the same way gives back
    // the manager's own spelling. If the manager does not switch, showManipulator returns the
    // combo to the one in use.
    _manager->setManipType(std::string(Fields::text(_manipulator).utf8_str()));
    showManipulator();
}

void wxZelViewDialog::onBackground(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    // The chooser is given the current colour to start from. When it returns false nothing is
    // written and the background stays as it is.
    osg::Vec4 colour = _manager->getClearColor();
    if (ColourChooser::chooseColour(this, colour))
        _manager->setClearColor(colour);
}

void wxZelViewDialog::onUpMode(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    // "Coord.System" and "None" both keep the camera's own up direction
    wxString text = Fields::text(_upMode);
    // "Y-up" writes 1 and is shown as entry 1, while "Coord.System" writes 3 and upModeIndex turns
    // that into entry 2. "None" writes 3 too, so it lasts on screen only until the next reload
    // selects entry 2.
    _manager->setSeekUpMode(text == "Z-up" ? 0 : text == "Y-up" ? 1 : 3);
    // "None" stays as chosen: it reads back as the value "Coord.System" shows
    if (text != "None")
        Fields::select(_upMode, upModeIndex(_manager->getSeekUpMode()));
}

void wxZelViewDialog::onTargetType(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    // "Node" writes 0 and any other text writes 1. The value read back is the entry index, so
    // "Node" has to stay first in the list.
    _manager->setSeekTargetType(Fields::text(_targetType) == "Node" ? 0 : 1);
    Fields::select(_targetType, _manager->getSeekTargetType());
}

void wxZelViewDialog::onStereoMode(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    wxString text = Fields::text(_stereoMode);
    // The position in stereoModes is the value written: "Right Eye" is found at index 5, so mode 5
    // is set. The loop bound is computed from the array and follows its length. Text without a
    // match writes nothing, and the select after the loop returns the combo to the manager's mode.
    for (int mode = 0; mode < static_cast<int>(sizeof(stereoModes) / sizeof(stereoModes[0])); ++mode)
        if (text == stereoModes[mode])
        {
            _manager->setStereoMode(mode);
            break;
        }
    Fields::select(_stereoMode, _manager->getStereoMode());
}

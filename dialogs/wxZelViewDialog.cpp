#include "dialogs/wxZelViewDialog.h"

#include "dialogs/ColourChooser.h"
#include "resource/Resources.h"

#include <zel/ViewManager.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <climits>
#include <cmath>
#include <cstdlib>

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

/** The stereo modes in the order of osg::DisplaySettings::StereoMode. */
const char* const stereoModes[] = {"Quad Buffer",    "Anaglyphic", "Horizontal Split",     "Vertical Split",
                                   "Left Eye",       "Right Eye",  "Horizontal Interlace", "Vertical Interlace"};

/** A number as the settings dialogs show it. */
wxString number(double value)
{
    return wxString::Format("%g", value);
}

/** A field read as the C library reads numbers: no number reads 0. */
double fieldValue(const wxTextCtrl* field)
{
    return field ? std::atof(field->GetValue().mb_str()) : 0.0;
}

/** Toward zero, as a cast would; values no int holds end at its limits
 *  instead of being undefined. */
int truncated(double value)
{
    if (!std::isfinite(value))
        return value > 0.0 ? INT_MAX : value < 0.0 ? INT_MIN : 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

void show(wxTextCtrl* field, const wxString& text)
{
    if (field)
        field->ChangeValue(text);
}

void show(wxCheckBox* box, bool value)
{
    if (box)
        box->SetValue(value);
}

/** Selects the entry `index` of a combo when it has one; other values leave it. */
void selectIndex(wxComboBox* combo, int index)
{
    if (combo && index >= 0 && index < static_cast<int>(combo->GetCount()))
        combo->SetSelection(index);
}

/** The up mode entry of a manager value: "None" is never shown, as it
 *  writes the same value as "Coord.System". */
int upModeIndex(int mode)
{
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
    registerEmbeddedResources();
    wxXmlResource::Get()->LoadDialog(this, parent, "View");
    const char* positions[] = {"ID_VIEW_VIEW_POSX_TEXT", "ID_VIEW_VIEW_POSY_TEXT", "ID_VIEW_VIEW_POSZ_TEXT"};
    const char* orientations[] = {"ID_VIEW_VIEW_ORIH_TEXT", "ID_VIEW_VIEW_ORIP_TEXT", "ID_VIEW_VIEW_ORIR_TEXT"};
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
    reload();
}

wxZelViewDialog::~wxZelViewDialog() = default;

void wxZelViewDialog::reload()
{
    if (!_manager.valid())
        return;
    reloadCamera();
    reloadFieldsOfView();
    show(_near, number(_manager->getNear()));
    show(_far, number(_manager->getFar()));
    selectIndex(_clipCalc, _manager->getClipCalcMode());
    show(_nearFarRatio, number(_manager->getNearFarRatio()));

    // the manager offers the manipulators of the viewer it has now
    if (_manipulator)
    {
        _manipulator->Clear();
        for (unsigned int i = 0; i < _manager->getNumManipTypes(); ++i)
            _manipulator->Append(wxString::FromUTF8(_manager->getManipTypeName(i).c_str()));
        if (_manipulator->GetCount() > 0)
            selectIndex(_manipulator,
                        _manipulator->FindString(wxString::FromUTF8(_manager->getCurrentManipTypeName().c_str()), true));
    }
    show(_fullScreen, _manager->getFullScreen());

    show(_seekable, _manager->getSeekable());
    selectIndex(_upMode, upModeIndex(_manager->getSeekUpMode()));
    selectIndex(_targetType, _manager->getSeekTargetType());
    show(_seekRatio, number(_manager->getSeekRatio()));
    show(_seekNodeRatio, number(_manager->getSeekNodeRatio()));
    show(_seekDuration, number(_manager->getSeekDuration()));

    show(_stereo, _manager->getStereo());
    selectIndex(_stereoMode, _manager->getStereoMode());
    show(_separation, number(_manager->getStereoSeparation()));
    show(_horizontalSeparation, wxString::Format("%i", _manager->getStereoHorizontalSeparation()));
    show(_verticalSeparation, wxString::Format("%i", _manager->getStereoVerticalSeparation()));
    show(_stereoAutoAspect, _manager->getStereoAutoAdjustAspectRatio());
}

void wxZelViewDialog::reloadCamera()
{
    if (!_manager.valid())
        return;
    osg::Vec3d position = _manager->getPosition();
    osg::Vec3 orientation = _manager->getEulerOrientation();
    for (int i = 0; i < 3; ++i)
    {
        show(_position[i], number(position[i]));
        show(_orientation[i], number(orientation[i]));
    }
    show(_distance, number(_manager->getDistance()));
}

/** Both fields of view and the auto-aspect box: with auto aspect on, the
 *  manager derives one field from the other, so both are shown again. */
void wxZelViewDialog::reloadFieldsOfView()
{
    show(_horizontalFov, number(_manager->getHorizontalFov()));
    show(_verticalFov, number(_manager->getVerticalFov()));
    show(_autoAspect, _manager->getAutoAspect());
}

void wxZelViewDialog::onGet(wxCommandEvent&)
{
    reloadCamera();
}

void wxZelViewDialog::onSet(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    _manager->setPosition(osg::Vec3d(fieldValue(_position[0]), fieldValue(_position[1]), fieldValue(_position[2])));
    _manager->setEulerOrientation(osg::Vec3(static_cast<float>(fieldValue(_orientation[0])),
                                            static_cast<float>(fieldValue(_orientation[1])),
                                            static_cast<float>(fieldValue(_orientation[2]))));
    _manager->setDistance(fieldValue(_distance));
}

void wxZelViewDialog::onHorizontalFov(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    _manager->setHorizontalFov(fieldValue(_horizontalFov));
    reloadFieldsOfView();
}

void wxZelViewDialog::onVerticalFov(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    _manager->setVerticalFov(fieldValue(_verticalFov));
    reloadFieldsOfView();
}

void wxZelViewDialog::onNumber(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    wxObject* field = event.GetEventObject();
    double value = fieldValue(wxDynamicCast(field, wxTextCtrl));
    if (field == _near)
        _manager->setNear(value);
    else if (field == _far)
        _manager->setFar(value);
    else if (field == _nearFarRatio)
        _manager->setNearFarRatio(value);
    else if (field == _seekRatio)
        _manager->setSeekRatio(value);
    else if (field == _seekNodeRatio)
        _manager->setSeekNodeRatio(value);
    else if (field == _seekDuration)
        _manager->setSeekDuration(value);
    else if (field == _separation)
        _manager->setStereoSeparation(value);
}

void wxZelViewDialog::onSplitSeparation(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    wxObject* field = event.GetEventObject();
    int pixels = truncated(fieldValue(wxDynamicCast(field, wxTextCtrl)));
    if (field == _horizontalSeparation)
        _manager->setStereoHorizontalSeparation(pixels);
    else if (field == _verticalSeparation)
        _manager->setStereoVerticalSeparation(pixels);
}

void wxZelViewDialog::onCheck(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    bool ticked = event.IsChecked();
    wxObject* box = event.GetEventObject();
    if (box == _autoAspect)
        _manager->setAutoAspect(ticked);
    else if (box == _fullScreen)
    {
        _manager->setFullScreen(ticked);
        // a full-screen view would cover the dialog that can undo it
        if (ticked)
            Raise();
    }
    else if (box == _seekable)
        _manager->setSeekable(ticked);
    else if (box == _stereo)
        _manager->setStereo(ticked);
    else if (box == _stereoAutoAspect)
        _manager->setStereoAutoAdjustAspectRatio(ticked);
}

void wxZelViewDialog::onClipCalc(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    wxString text = _clipCalc->GetValue();
    _manager->setClipCalcMode(text == "Manual" ? 0 : text == "By Bounding" ? 1 : 2);
}

void wxZelViewDialog::onManipulator(wxCommandEvent&)
{
    if (_manager.valid())
        _manager->setManipType(std::string(_manipulator->GetValue().utf8_str()));
}

void wxZelViewDialog::onBackground(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    osg::Vec4 colour = _manager->getClearColor();
    if (ColourChooser::chooseColour(this, colour))
        _manager->setClearColor(colour);
}

void wxZelViewDialog::onUpMode(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    // "Coord.System" and "None" both keep the camera's own up direction
    wxString text = _upMode->GetValue();
    _manager->setSeekUpMode(text == "Z-up" ? 0 : text == "Y-up" ? 1 : 3);
}

void wxZelViewDialog::onTargetType(wxCommandEvent&)
{
    if (_manager.valid())
        _manager->setSeekTargetType(_targetType->GetValue() == "Node" ? 0 : 1);
}

void wxZelViewDialog::onStereoMode(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    wxString text = _stereoMode->GetValue();
    for (int mode = 0; mode < static_cast<int>(sizeof(stereoModes) / sizeof(stereoModes[0])); ++mode)
        if (text == stereoModes[mode])
        {
            _manager->setStereoMode(mode);
            return;
        }
}

/*
 * Shows the producer manager's settings and sends each edit to it. The constructor loads the
 * layout, looks up the controls and calls reload(), the one place where values travel from the
 * manager to the controls. The handlers go the other way and do not refresh the controls
 * afterwards. Combo boxes are filled by row index but read by their text, so the row order and the
 * wording in the layout both have to agree with this code.
 */
#include "dialogs/wxZelProducerDialog.h"

#include "dialogs/ColourChooser.h"
#include "dialogs/SettingsFields.h"
#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <osg/ShadeModel>
#include <zel/ProducerManager.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>


// The check box entry takes wxID_ANY, so one handler receives the clicks of every check box in the
// dialog and onCheck() tells them apart. The colour buttons, the position fields and the direction
// fields share a handler per group in the same way.
wxBEGIN_EVENT_TABLE(wxZelProducerDialog, wxDialog)
    EVT_COMBOBOX(XRCID("ID_PRODUCER_DRAW_POLYMODE_COMBO"), wxZelProducerDialog::onPolygonMode)
    EVT_COMBOBOX(XRCID("ID_PRODUCER_DRAW_SHADEMODEL_COMBO"), wxZelProducerDialog::onShadeModel)
    EVT_COMBOBOX(XRCID("ID_PRODUCER_LIGHT_MODE_COMBO"), wxZelProducerDialog::onLightMode)
    EVT_COMBOBOX(XRCID("ID_PRODUCER_INFO_STATS_COMBO"), wxZelProducerDialog::onFrameStats)
    EVT_CHECKBOX(wxID_ANY, wxZelProducerDialog::onCheck)
    EVT_BUTTON(XRCID("ID_PRODUCER_LIGHT_AMBIENT_BUTTON"), wxZelProducerDialog::onColour)
    EVT_BUTTON(XRCID("ID_PRODUCER_LIGHT_DIFFUSE_BUTTON"), wxZelProducerDialog::onColour)
    EVT_BUTTON(XRCID("ID_PRODUCER_LIGHT_SPECULAR_BUTTON"), wxZelProducerDialog::onColour)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_LIGHT_POSX_TEXT"), wxZelProducerDialog::onPosition)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_LIGHT_POSY_TEXT"), wxZelProducerDialog::onPosition)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_LIGHT_POSZ_TEXT"), wxZelProducerDialog::onPosition)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_LIGHT_POSW_TEXT"), wxZelProducerDialog::onPosition)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_LIGHT_DIRX_TEXT"), wxZelProducerDialog::onDirection)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_LIGHT_DIRY_TEXT"), wxZelProducerDialog::onDirection)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_LIGHT_DIRZ_TEXT"), wxZelProducerDialog::onDirection)
    EVT_TEXT_ENTER(XRCID("ID_PRODUCER_PERF_LODSCALE_TEXT"), wxZelProducerDialog::onLODScale)
wxEND_EVENT_TABLE()

namespace {

/** A field as the settings dialogs read it, as the light and LOD take it. */
float fieldValue(const wxTextCtrl* field)
{
    return static_cast<float>(SettingsFields::read(field));
}

} // namespace

wxZelProducerDialog::wxZelProducerDialog(wxWindow* parent, zel::ProducerManager* manager) : _manager(manager)
{
    // The dialog is created in two steps: the base is default constructed and LoadDialog() then
    // builds the window with its children. The XRCCTRL lookups work only after that, and give null
    // for a control the layout lacks.
    registerZelLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "Producer");
    _polygonMode = XRCCTRL(*this, "ID_PRODUCER_DRAW_POLYMODE_COMBO", wxComboBox);
    _shadeModel = XRCCTRL(*this, "ID_PRODUCER_DRAW_SHADEMODEL_COMBO", wxComboBox);
    _lightMode = XRCCTRL(*this, "ID_PRODUCER_LIGHT_MODE_COMBO", wxComboBox);
    _frameStats = XRCCTRL(*this, "ID_PRODUCER_INFO_STATS_COMBO", wxComboBox);
    _texturing = XRCCTRL(*this, "ID_PRODUCER_DRAW_TEXTURE_CHECK", wxCheckBox);
    _backfaceCulling = XRCCTRL(*this, "ID_PRODUCER_DRAW_BACKCULL_CHECK", wxCheckBox);
    _twoSideLighting = XRCCTRL(*this, "ID_PRODUCER_DRAW_TWOSIDELIGHT_CHECK", wxCheckBox);
    _lighting = XRCCTRL(*this, "ID_PRODUCER_LIGHT_LIGHT_CHECK", wxCheckBox);
    _vsync = XRCCTRL(*this, "ID_PRODUCER_PERF_VSYNC_CHECK", wxCheckBox);
    _help = XRCCTRL(*this, "ID_PRODUCER_INFO_HELP_CHECK", wxCheckBox);
    // The order of the names fixes the array index, x, y, z, w, which reload() and onPosition()
    // match to the components of the light position.
    const char* positions[] = {"ID_PRODUCER_LIGHT_POSX_TEXT", "ID_PRODUCER_LIGHT_POSY_TEXT",
                               "ID_PRODUCER_LIGHT_POSZ_TEXT", "ID_PRODUCER_LIGHT_POSW_TEXT"};
    for (int i = 0; i < 4; ++i)
        _position[i] = XRCCTRL(*this, positions[i], wxTextCtrl);
    const char* directions[] = {"ID_PRODUCER_LIGHT_DIRX_TEXT", "ID_PRODUCER_LIGHT_DIRY_TEXT",
                                "ID_PRODUCER_LIGHT_DIRZ_TEXT"};
    for (int i = 0; i < 3; ++i)
        _direction[i] = XRCCTRL(*this, directions[i], wxTextCtrl);
    _lodScale = XRCCTRL(*this, "ID_PRODUCER_PERF_LODSCALE_TEXT", wxTextCtrl);
    // Has to follow the lookups, since it writes through the pointers they set.
    reload();
    fitToText(this);
}

wxZelProducerDialog::~wxZelProducerDialog() = default;

// Copies the manager's state into the controls; without a manager they keep what the layout gave
// them. ChangeValue() and the check box SetValue() send no events, so loading does not run the
// handlers and write the values back.
void wxZelProducerDialog::reload()
{
    if (!_manager.valid())
        return;
    SettingsFields::select(_polygonMode, SettingsFields::polygonModeIndex(_manager->getPolygonMode()));
    // GL_SMOOTH selects row 0 and GL_FLAT row 1. Any other value gives -1, which is wxNOT_FOUND
    // and stands for no row.
    SettingsFields::select(_shadeModel,
                           _manager->getShadeModel() == GL_SMOOTH ? 0 : _manager->getShadeModel() == GL_FLAT ? 1 : -1);
    // The light mode serves directly as the row index, so "Headlight" has to be row 0 to agree
    // with onLightMode().
    SettingsFields::select(_lightMode, _manager->getLightMode());
    // Also a direct row index: the rows have to be in the order of the numbers onFrameStats()
    // assigns to the texts.
    SettingsFields::select(_frameStats, _manager->getFrameStatsMode());
    const std::pair<wxCheckBox*, bool> boxes[] = {
        {_texturing, _manager->getTexturing()},         {_backfaceCulling, _manager->getBackfaceCulling()},
        {_twoSideLighting, _manager->getTwoSideLighting()}, {_lighting, _manager->getLighting()},
        {_vsync, _manager->getBlockVSync()},             {_help, _manager->getDisplayHelp()}};
    // Boxes absent from the layout are skipped, so the others still load.
    for (const auto& box : boxes)
        if (box.first)
            box.first->SetValue(box.second);
    for (int i = 0; i < 4; ++i)
        if (_position[i])
            _position[i]->ChangeValue(SettingsFields::number(_manager->getLightPosition()[i]));
    for (int i = 0; i < 3; ++i)
        if (_direction[i])
            _direction[i]->ChangeValue(SettingsFields::number(_manager->getLightDirection()[i]));
    if (_lodScale)
        _lodScale->ChangeValue(SettingsFields::number(_manager->getLODScale()));
}

void wxZelProducerDialog::onPolygonMode(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    wxString text = _polygonMode->GetValue();
    _manager->setPolygonMode(SettingsFields::polygonModeOf(text));
}

void wxZelProducerDialog::onShadeModel(wxCommandEvent&)
{
    // Any text other than "Smooth" means flat shading, so renaming that row in the layout would
    // make smooth shading impossible to choose here.
    if (_manager.valid())
        _manager->setShadeModel(_shadeModel->GetValue() == "Smooth" ? GL_SMOOTH : GL_FLAT);
}

void wxZelProducerDialog::onLightMode(wxCommandEvent&)
{
    // "Headlight" is mode 0 and every other text is mode 1.
    if (_manager.valid())
        _manager->setLightMode(_lightMode->GetValue() == "Headlight" ? 0 : 1);
}

void wxZelProducerDialog::onFrameStats(wxCommandEvent&)
{
    if (!_manager.valid())
        return;
    wxString text = _frameStats->GetValue();
    // The texts are tried in turn: "Camera Stats" fails the first two tests and gives 2, and a
    // text that matches none of the three gives 3. A new row in the layout would therefore act as
    // mode 3 until it gets a test of its own.
    _manager->setFrameStatsMode(text == "No" ? 0 : text == "Frame Rate" ? 1 : text == "Camera Stats" ? 2 : 3);
}

void wxZelProducerDialog::onCheck(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    bool ticked = event.IsChecked();
    // The sender is found by comparing its address with the stored pointers. A new check box needs
    // a branch below, or its clicks change nothing.
    wxObject* box = event.GetEventObject();
    if (box == _texturing)
        _manager->setTexturing(ticked);
    else if (box == _backfaceCulling)
        _manager->setBackfaceCulling(ticked);
    else if (box == _twoSideLighting)
        _manager->setTwoSideLighting(ticked);
    else if (box == _lighting)
        _manager->setLighting(ticked);
    else if (box == _vsync)
        _manager->setBlockVSync(ticked);
    else if (box == _help)
        _manager->setDisplayHelp(ticked);
}

void wxZelProducerDialog::onColour(wxCommandEvent& event)
{
    if (!_manager.valid())
        return;
    int id = event.GetId();
    // The button's id picks the colour the chooser starts from; the id that is neither ambient nor
    // diffuse can only be specular, as the event table binds just three buttons.
    osg::Vec4 colour = id == XRCID("ID_PRODUCER_LIGHT_AMBIENT_BUTTON")   ? _manager->getLightAmbient()
                       : id == XRCID("ID_PRODUCER_LIGHT_DIFFUSE_BUTTON") ? _manager->getLightDiffuse()
                                                                         : _manager->getLightSpecular();
    if (!ColourChooser::chooseColour(this, colour))
        return;
    // The same tests in the same order as above, so the edited colour returns to the component it
    // was read from. A cancelled chooser never gets here.
    if (id == XRCID("ID_PRODUCER_LIGHT_AMBIENT_BUTTON"))
        _manager->setLightAmbient(colour);
    else if (id == XRCID("ID_PRODUCER_LIGHT_DIFFUSE_BUTTON"))
        _manager->setLightDiffuse(colour);
    else
        _manager->setLightSpecular(colour);
}

void wxZelProducerDialog::onPosition(wxCommandEvent&)
{
    // Enter in one field sends all four, including edits in the others that were not confirmed.
    // With 0, 0, 1, 0 shown, typing 5 in x and then 2 with Enter in y sends (5, 2, 1, 0).
    if (_manager.valid())
        _manager->setLightPosition(fieldValue(_position[0]), fieldValue(_position[1]), fieldValue(_position[2]),
                                   fieldValue(_position[3]));
}

void wxZelProducerDialog::onDirection(wxCommandEvent&)
{
    // The three components go together here too, whichever field Enter was pressed in.
    if (_manager.valid())
        _manager->setLightDirection(fieldValue(_direction[0]), fieldValue(_direction[1]), fieldValue(_direction[2]));
}

void wxZelProducerDialog::onLODScale(wxCommandEvent&)
{
    // The field keeps the text as typed; the value the manager holds appears at the next reload().
    if (_manager.valid())
        _manager->setLODScale(fieldValue(_lodScale));
}

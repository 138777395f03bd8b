#pragma once

#include <osg/ref_ptr>

#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

namespace zel {
class ProducerManager;
}

/** The drawing, global light, performance and on-screen information settings
 *  of the producer manager, edited live: every click, choice or Enter goes to
 *  the manager at once. */
class wxZelProducerDialog : public wxDialog
{
public:
    wxZelProducerDialog(wxWindow* parent, zel::ProducerManager* manager);
    ~wxZelProducerDialog() override;

    /** Loads every control from the manager. */
    void reload();

private:
    void onPolygonMode(wxCommandEvent& event);
    void onShadeModel(wxCommandEvent& event);
    void onLightMode(wxCommandEvent& event);
    void onFrameStats(wxCommandEvent& event);
    void onCheck(wxCommandEvent& event);
    void onColour(wxCommandEvent& event);
    void onPosition(wxCommandEvent& event);
    void onDirection(wxCommandEvent& event);
    void onLODScale(wxCommandEvent& event);

    osg::ref_ptr<zel::ProducerManager> _manager;
    wxComboBox* _polygonMode = nullptr;
    wxComboBox* _shadeModel = nullptr;
    wxComboBox* _lightMode = nullptr;
    wxComboBox* _frameStats = nullptr;
    wxCheckBox* _texturing = nullptr;
    wxCheckBox* _backfaceCulling = nullptr;
    wxCheckBox* _twoSideLighting = nullptr;
    wxCheckBox* _lighting = nullptr;
    wxCheckBox* _vsync = nullptr;
    wxCheckBox* _help = nullptr;
    wxTextCtrl* _position[4] = {};
    wxTextCtrl* _direction[3] = {};
    wxTextCtrl* _lodScale = nullptr;

    wxDECLARE_EVENT_TABLE();
};

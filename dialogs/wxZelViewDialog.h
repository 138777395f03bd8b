#pragma once

#include <osg/ref_ptr>

#include <wx/dialog.h>

#include <vector>

class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

namespace zel {
class ViewManager;
}

/** The camera, projection, manipulator, background, seeking and stereo
 *  settings of the view manager, edited live: every click, choice or Enter
 *  goes to the manager at once. The camera alone waits for "Set", and its
 *  fields show the camera of the last reload or "Get", not the moving one.
 *  After each write the control shows what the manager holds: a value the
 *  manager refuses or clamps never stays on screen as if it had been taken. */
class wxZelViewDialog : public wxDialog
{
public:
    wxZelViewDialog(wxWindow* parent, zel::ViewManager* manager);
    ~wxZelViewDialog() override;

    /** Loads every control from the manager, the manipulator list included. */
    void reload();
    /** Loads only the seven camera fields. */
    void reloadCamera();

private:
    /** A text field applied by Enter, with the manager's setter and getter:
     *  after the write the field shows what the manager holds. */
    struct NumberField
    {
        wxTextCtrl* field;
        void (zel::ViewManager::*set)(double);
        double (zel::ViewManager::*get)() const;
    };

    void reloadFieldsOfView();
    void reloadClipping();
    void reloadSeeking();
    void reloadStereo();
    void showManipulator();

    void onGet(wxCommandEvent& event);
    void onSet(wxCommandEvent& event);
    void onHorizontalFov(wxCommandEvent& event);
    void onVerticalFov(wxCommandEvent& event);
    void onNumber(wxCommandEvent& event);
    void onCheck(wxCommandEvent& event);
    void onClipCalc(wxCommandEvent& event);
    void onManipulator(wxCommandEvent& event);
    void onBackground(wxCommandEvent& event);
    void onUpMode(wxCommandEvent& event);
    void onTargetType(wxCommandEvent& event);
    void onStereoMode(wxCommandEvent& event);
    void onSplitSeparation(wxCommandEvent& event);

    std::vector<NumberField> _numberFields;

    osg::ref_ptr<zel::ViewManager> _manager;

    wxTextCtrl* _position[3] = {};
    wxTextCtrl* _orientation[3] = {};
    wxTextCtrl* _distance = nullptr;

    wxTextCtrl* _horizontalFov = nullptr;
    wxTextCtrl* _verticalFov = nullptr;
    wxCheckBox* _autoAspect = nullptr;
    wxTextCtrl* _near = nullptr;
    wxTextCtrl* _far = nullptr;
    wxComboBox* _clipCalc = nullptr;
    wxTextCtrl* _nearFarRatio = nullptr;

    wxComboBox* _manipulator = nullptr;
    wxCheckBox* _fullScreen = nullptr;

    wxCheckBox* _seekable = nullptr;
    wxComboBox* _upMode = nullptr;
    wxComboBox* _targetType = nullptr;
    wxTextCtrl* _seekRatio = nullptr;
    wxTextCtrl* _seekNodeRatio = nullptr;
    wxTextCtrl* _seekDuration = nullptr;

    wxCheckBox* _stereo = nullptr;
    wxComboBox* _stereoMode = nullptr;
    wxTextCtrl* _separation = nullptr;
    wxTextCtrl* _horizontalSeparation = nullptr;
    wxTextCtrl* _verticalSeparation = nullptr;
    wxCheckBox* _stereoAutoAspect = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include <osg/ref_ptr>

#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

namespace zel {
class SelectionManager;
class SelectionDecorator;
} // namespace zel

/** Picking in the view and the highlight of the selected object, edited live:
 *  picking goes to the selection manager, the highlight to its decorator, at
 *  once on every click, choice or Enter. */
class wxZelSelectionDialog : public wxDialog
{
public:
    wxZelSelectionDialog(wxWindow* parent, zel::SelectionManager* manager);
    ~wxZelSelectionDialog() override;

    /** Loads every control from the manager and its decorator. */
    void reload();

private:
    /** Asked of the manager each time: the dialog never keeps it. */
    zel::SelectionDecorator* decorator() const;

    void onSelectable(wxCommandEvent& event);
    void onHighlight(wxCommandEvent& event);
    void onTexturing(wxCommandEvent& event);
    void onLighting(wxCommandEvent& event);
    void onOffsetFactor(wxCommandEvent& event);
    void onOffsetUnits(wxCommandEvent& event);
    void onLineWidth(wxCommandEvent& event);
    void onPolygonMode(wxCommandEvent& event);
    void onEmissionColour(wxCommandEvent& event);

    osg::ref_ptr<zel::SelectionManager> _manager;
    wxCheckBox* _selectable = nullptr;
    wxCheckBox* _highlight = nullptr;
    wxCheckBox* _texturing = nullptr;
    wxCheckBox* _lighting = nullptr;
    wxTextCtrl* _offsetFactor = nullptr;
    wxTextCtrl* _offsetUnits = nullptr;
    wxTextCtrl* _lineWidth = nullptr;
    wxComboBox* _polygonMode = nullptr;

    wxDECLARE_EVENT_TABLE();
};

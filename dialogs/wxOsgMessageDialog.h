#pragma once

#include <osg/Notify>
#include <osg/ref_ptr>

#include <wx/dialog.h>

#include <memory>

class wxComboBox;
class wxStreamToTextRedirector;
class wxTextCtrl;

/** Everything the process writes to std::cout and std::cerr, OSG's messages
 *  among it, gathered in a text field for the dialog's whole life, shown or
 *  not; its combo sets how verbose OSG is. */
class wxOsgMessageDialog : public wxDialog
{
public:
    explicit wxOsgMessageDialog(wxWindow* parent);
    /** Gives both streams, and OSG's messages, back to where they went. */
    ~wxOsgMessageDialog() override;

    wxTextCtrl* getTextCtrl() const { return _text; }

private:
    void redirect();
    void restore();

    void onLevel(wxCommandEvent& event);
    void onClear(wxCommandEvent& event);

    wxComboBox* _level = nullptr;
    wxTextCtrl* _text = nullptr;
    std::unique_ptr<wxStreamToTextRedirector> _coutRedirector;
    std::unique_ptr<wxStreamToTextRedirector> _cerrRedirector;
    osg::ref_ptr<osg::NotifyHandler> _notifyHandler;
    osg::ref_ptr<osg::NotifyHandler> _previousNotifyHandler;

    wxDECLARE_EVENT_TABLE();
};

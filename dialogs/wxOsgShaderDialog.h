#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

class wxButton;
class wxStaticText;
class wxStyledTextCtrl;
class wxTextCtrl;

/** The source of one shader in a monospace editor with line numbers, and
 *  below it what the GL said of it when the viewer last compiled and linked
 *  its program: the compile and link logs quote line numbers, which the
 *  margin shows. Modeless; Apply hands the edited source to whoever opened
 *  the window, which keeps the change and later shows the logs. */
class wxOsgShaderDialog : public wxDialog
{
public:
    explicit wxOsgShaderDialog(wxWindow* parent);

    /** Shows `source` of the shader `subject` and forgets the last logs. */
    void setShader(const wxString& subject, const std::string& source);
    /** The source as edited, UTF-8. */
    std::string getSource() const;
    /** Called with the edited source when the user presses Apply. */
    void setApplyHandler(std::function<void(const std::string&)> apply) { _apply = std::move(apply); }
    /** What became of the source: a line of its state and the GL's logs. */
    void showResult(const wxString& state, const wxString& log);

    wxStaticText* getSubject() const { return _subject; }
    wxStyledTextCtrl* getEditor() const { return _editor; }
    wxButton* getApplyButton() const { return _applyButton; }
    wxStaticText* getState() const { return _state; }
    wxTextCtrl* getLog() const { return _log; }

private:
    void onApply(wxCommandEvent& event);
    /** The line-number margin as wide as the largest number needs. */
    void fitMargin();

    wxStaticText* _subject = nullptr;
    wxStyledTextCtrl* _editor = nullptr;
    wxButton* _applyButton = nullptr;
    wxStaticText* _state = nullptr;
    wxTextCtrl* _log = nullptr;
    std::function<void(const std::string&)> _apply;
};

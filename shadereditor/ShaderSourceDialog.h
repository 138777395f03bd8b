#pragma once

#include "dialogs/wxOsgShaderDialog.h"

/** Makes the module's window: the one function the program looks up in it. */
extern "C" wxOsgShaderDialog* scenewrightMakeShaderDialog(wxWindow* parent);

/** The shader editor window of the module: a Scintilla editor with a line
 *  number margin, Apply and Close, a state line and the GL's logs. */
class ShaderSourceDialog : public wxOsgShaderDialog
{
public:
    explicit ShaderSourceDialog(wxWindow* parent);

    void setShader(const wxString& subject, const std::string& source) override;
    std::string getSource() const override;
    void showResult(const wxString& state, const wxString& log) override;

    wxStaticText* getSubject() const override { return _subject; }
    wxStyledTextCtrl* getEditor() const override { return _editor; }
    wxButton* getApplyButton() const override { return _applyButton; }
    wxStaticText* getState() const override { return _state; }
    wxTextCtrl* getLog() const override { return _log; }

private:
    void onApply(wxCommandEvent& event);
    /** The line-number margin as wide as the largest number needs. */
    void fitMargin();

    wxStaticText* _subject = nullptr;
    wxStyledTextCtrl* _editor = nullptr;
    wxButton* _applyButton = nullptr;
    wxStaticText* _state = nullptr;
    wxTextCtrl* _log = nullptr;
};

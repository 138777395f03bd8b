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
 *  the window, which keeps the change and later shows the logs.
 *
 *  The window is made by the shader editor module (shadereditor/), loaded
 *  the first time one is made: its text editor, Scintilla, is a library of
 *  its own (some 600 kB mapped) that a user who edits no shader never
 *  needs. This class is what the rest of the program sees of it. */
class wxOsgShaderDialog : public wxDialog
{
public:
    /** The module's file name, in the program's module folder. */
    static const char* const moduleFile;
    /** The module's function that makes the window: wxOsgShaderDialog* (wxWindow* parent). */
    static const char* const makeFunction;

    /** A new editor window, or null when the module cannot be loaded: the
     *  user is told so. */
    static wxOsgShaderDialog* create(wxWindow* parent);

    /** Shows `source` of the shader `subject` and forgets the last logs. */
    virtual void setShader(const wxString& subject, const std::string& source) = 0;
    /** The source as edited, UTF-8. */
    virtual std::string getSource() const = 0;
    /** Called with the edited source when the user presses Apply. */
    void setApplyHandler(std::function<void(const std::string&)> apply) { _apply = std::move(apply); }
    /** What became of the source: a line of its state and the GL's logs. */
    virtual void showResult(const wxString& state, const wxString& log) = 0;

    virtual wxStaticText* getSubject() const = 0;
    virtual wxStyledTextCtrl* getEditor() const = 0;
    virtual wxButton* getApplyButton() const = 0;
    virtual wxStaticText* getState() const = 0;
    virtual wxTextCtrl* getLog() const = 0;

protected:
    /** The module's window calls Create itself. */
    wxOsgShaderDialog() = default;

    std::function<void(const std::string&)> _apply;
};

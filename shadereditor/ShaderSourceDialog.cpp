/*
 * Builds a shader editing window and passes text between its caller and a Scintilla editor. The
 * caller puts a source in with setShader; Apply hands the edited text to the `_apply` callback,
 * and showResult displays a state line and a log. Loading another shader clears the previous
 * result.
 */
#include "shadereditor/ShaderSourceDialog.h"

#include "resource/FitToText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace {

const int lineNumberMargin = 0;

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by its plain name.
extern "C" wxOsgShaderDialog* scenewrightMakeShaderDialog(wxWindow* parent)
{
    return new ShaderSourceDialog(parent);
}

ShaderSourceDialog::ShaderSourceDialog(wxWindow* parent)
{
    // The window must exist before the controls below can take it as their parent.
    Create(parent, wxID_ANY, "Shader Source", wxDefaultPosition, wxSize(640, 600),
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "wxOsgShaderDialog");
    wxFont monospace(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    _subject = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
    _editor = new wxStyledTextCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 360));
    _editor->StyleSetFont(wxSTC_STYLE_DEFAULT, monospace);
    // Copies the default style to all the others, so the font has to be set before it.
    _editor->StyleClearAll();
    _editor->SetMarginType(lineNumberMargin, wxSTC_MARGIN_NUMBER);
    _editor->SetTabWidth(4);
    _editor->SetUseTabs(false);
    _editor->Bind(wxEVT_STC_CHANGE, [this](wxStyledTextEvent& event) {
        fitMargin();
        event.Skip();
    });

    _applyButton = new wxButton(this, wxID_APPLY, "&Apply");
    _applyButton->Bind(wxEVT_BUTTON, &ShaderSourceDialog::onApply, this);
    wxButton* close = new wxButton(this, wxID_CLOSE, "&Close");
    // Hiding keeps the window and its text, so it can be shown again.
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
    _state = new wxStaticText(this, wxID_ANY, wxString());
    _log = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 140),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    _log->SetFont(monospace);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(_state, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    buttons->Add(_applyButton, 0, wxRIGHT, 6);
    buttons->Add(close, 0);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(_subject, 0, wxEXPAND | wxALL, 6);
    sizer->Add(_editor, 3, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
    sizer->Add(_log, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(sizer);
    fitMargin();
    // no smaller than its buttons need, at the size it opens with
    const wxSize opening = GetSize();
    fitToText(this);
    wxSize size = opening;
    // Raises each dimension separately: 640x600 with a minimum of 700x500 becomes 700x600.
    size.IncTo(GetMinSize());
    SetSize(size);
}

void ShaderSourceDialog::setShader(const wxString& subject, const std::string& source)
{
    _subject->SetLabel(subject);
    _editor->SetText(wxString::FromUTF8(source.c_str()));
    // Otherwise undo would step back into the text of the shader shown before.
    _editor->EmptyUndoBuffer();
    showResult(wxString(), wxString());
}

std::string ShaderSourceDialog::getSource() const
{
    return std::string(_editor->GetText().utf8_str());
}

void ShaderSourceDialog::showResult(const wxString& state, const wxString& log)
{
    _state->SetLabel(state);
    _log->ChangeValue(log);
    Layout();
}

void ShaderSourceDialog::onApply(wxCommandEvent&)
{
    // Without a callback the button does nothing.
    if (_apply)
        _apply(getSource());
}

void ShaderSourceDialog::fitMargin()
{
    // The underscore adds a character of padding: 120 lines measure "_120".
    wxString widest = wxString::Format("_%d", _editor->GetLineCount());
    _editor->SetMarginWidth(lineNumberMargin, _editor->TextWidth(wxSTC_STYLE_LINENUMBER, widest));
}

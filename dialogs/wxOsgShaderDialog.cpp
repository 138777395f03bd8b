/*
 * Gets the editor window from a maker function looked up by name in a module, and tells the user
 * when that fails.
 */
#include "dialogs/wxOsgShaderDialog.h"

#include "desktop/ProgramModule.h"

#include <wx/msgdlg.h>

const char* const wxOsgShaderDialog::moduleFile = "libswshadereditor.so";
const char* const wxOsgShaderDialog::makeFunction = "scenewrightMakeShaderDialog";

wxOsgShaderDialog* wxOsgShaderDialog::create(wxWindow* parent)
{
    using Make = wxOsgShaderDialog* (*)(wxWindow*);
    std::string error;
    // The cast must match the signature the module gives this function: the compiler cannot check
    // it.
    Make make = reinterpret_cast<Make>(ProgramModule::function(moduleFile, makeFunction, &error));
    if (!make)
    {
        wxMessageBox("The shader editor cannot be opened: its module did not load.\n\n" + wxString::FromUTF8(error.c_str()),
                     "Shader Source", wxOK | wxICON_ERROR, parent);
        return nullptr;
    }
    return make(parent);
}

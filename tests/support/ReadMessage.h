#pragma once

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace swtest {

/** Answers a message box (wxTEST_DIALOG) with OK and keeps its text. */
class ReadMessage : public wxExpectModalBase<wxMessageDialog, ReadMessage>
{
public:
    explicit ReadMessage(wxString* text) : _text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *_text = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* _text;
};

} // namespace swtest

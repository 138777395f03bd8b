// The toolkit for the entries that build windows. In a fuzz target nothing
// else starts it; in the regression test the test's own main already has.
#include "FuzzEntries.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>

namespace {

class FuzzApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

/** A toolkit assertion is our code misusing it: a finding, not a dialog. */
void abortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "toolkit assertion at %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()),
                 line, static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

} // namespace

namespace {

wxAssertHandler_t outerHandler = nullptr;

void passConfigParserAsserts(const wxString& file, int line, const wxString& func, const wxString& cond,
                             const wxString& msg)
{
    if (file.EndsWith("fileconf.cpp"))
        return;
    if (outerHandler)
        outerHandler(file, line, func, cond, msg);
}

} // namespace

swfuzz::ConfigParserChecks::ConfigParserChecks()
{
    outerHandler = wxSetAssertHandler(passConfigParserAsserts);
}

swfuzz::ConfigParserChecks::~ConfigParserChecks()
{
    wxSetAssertHandler(outerHandler);
}

namespace {

/** Title and text of the modal dialogs opened while a DialogsRefused is
 *  alive; null while none is. */
std::string* refusedDialogs = nullptr;

/** A modal dialog's title, and a message box's message after it. */
std::string dialogText(wxDialog* dialog)
{
    std::string text = dialog->GetTitle().utf8_string();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        text += ": " + box->GetMessage().utf8_string();
    return text;
}

/** Answers every modal dialog at once with OK, as a user closing a message
 *  box would: a box waiting for a click would stop the fuzzer as a hang.
 *  While a DialogsRefused is alive the dialog is kept as a finding instead
 *  and closed with Cancel. */
class AnswerEveryDialog : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (!refusedDialogs)
            return wxID_OK;
        *refusedDialogs += dialogText(dialog) + "\n";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

swfuzz::DialogsRefused::DialogsRefused()
{
    _previous = refusedDialogs;
    refusedDialogs = &_seen;
}

swfuzz::DialogsRefused::~DialogsRefused()
{
    refusedDialogs = _previous;
}

void swfuzz::startToolkit()
{
    static AnswerEveryDialog answer;
    static bool registered = (answer.Register(), true);
    (void)registered;
    if (wxTheApp)
        return;
    static char name[] = "swfuzz";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new FuzzApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "swfuzz: the toolkit cannot start (no display?)\n");
        std::exit(2);
    }
    wxTheApp->CallOnInit();
    // messages go to the terminal, never into a modal box nobody answers
    wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(abortOnAssert);
}

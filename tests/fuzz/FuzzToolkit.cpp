// The toolkit for the entries that build windows. In a fuzz target nothing
// else starts it; in the regression test the test's own main already has.
#include "FuzzEntries.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>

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

/** Answers every modal dialog at once with OK, as a user closing a message
 *  box would: a box waiting for a click would stop the fuzzer as a hang.
 *  (The grid's validator tells a number with a letter pasted in by one.) */
class AnswerEveryDialog : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

} // namespace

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

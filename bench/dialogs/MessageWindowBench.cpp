// Appending messages to the message window's text: into an empty text,
// against into a text held at its limit (each append then may drop the
// oldest lines). Prints microseconds per message and the ratio. Needs a
// display (run it under xvfb-run).
#include "BenchStats.h"
#include "BenchTable.h"
#include "dialogs/CappedText.h"
#include "dialogs/wxOsgMessageDialog.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using bench::median;

namespace {

/** Enough text (about 1.2 million characters) that the appends at the
 *  limit drop old lines at least once. */
const int Messages = 15000;
const int Rounds = 3;

/** One line of the length OSG's messages tend to have. */
wxString message(int i)
{
    return wxString::Format("Warning: message number %06d of the benchmark, about as long as a notify line\n", i);
}

/** Microseconds per message for `count` appends, one message each. */
double perMessage(CappedText& log, int count, int first)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        log.append(message(first + i));
    wxTheApp->Yield(true); // the control lays its text out
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / count;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY"))
    {
        std::printf("message_window: no display (run under xvfb-run)\n");
        return 0;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "messages", wxDefaultPosition, wxSize(480, 320));
    wxTextCtrl* text = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                      wxTE_MULTILINE | wxTE_READONLY);
    frame->Show();
    wxTheApp->Yield(true);
    const size_t limit = wxOsgMessageDialog::textLimit;
    CappedText log(text, limit);

    std::vector<double> empty, full;
    int next = 0;
    for (int round = 0; round < Rounds; ++round)
    {
        log.clear();
        wxTheApp->Yield(true);
        empty.push_back(perMessage(log, Messages, next));
        next += Messages;
        // up to just below the limit, so the measured appends push old lines out
        for (;;)
        {
            wxString block;
            for (int i = 0; i < 1000; ++i)
                block += message(next + i);
            if (log.length() + block.length() > limit)
                break;
            log.append(block);
            next += 1000;
        }
        // the control lays the filler out before the measured appends start
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
        full.push_back(perMessage(log, Messages, next));
        next += Messages;
        std::printf("round %d: empty %.1f us, at the limit %.1f us per message (%zu characters kept)\n", round + 1,
                    empty.back(), full.back(), log.length());
    }
    std::printf("limit %zu characters, %d messages per round, medians of %d rounds\n", limit, Messages, Rounds);
    std::printf("into an empty text: %.1f us per message\n", median(empty));
    std::printf("into a text at its limit: %.1f us per message\n", median(full));
    std::printf("ratio at the limit / empty: %.3f\n", median(full) / median(empty));
    bench::row("message window append, text at its limit / empty", median(full), median(empty), "us", "-");

    frame->Destroy();
    wxTheApp->Yield(true);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

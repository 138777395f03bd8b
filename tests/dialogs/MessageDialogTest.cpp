// The message window: what the process writes to std::cout and std::cerr and
// what OSG reports, from any thread, gathered in its text field.
#include "dialogs/CappedText.h"
#include "dialogs/wxOsgMessageDialog.h"

#include <osg/Notify>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/thread.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <atomic>
#include <iostream>
#include <thread>

namespace {

/** Pumps events until the text field holds `needle`; false after 5 s. */
bool waitForText(wxTextCtrl* text, const wxString& needle)
{
    // A needle that is already there returns true at once, without running any events. Otherwise
    // each pass lets the event loop deliver waiting text and then looks again.
    wxStopWatch watch;
    while (text->GetValue().find(needle) == wxString::npos)
    {
        if (watch.Time() > 5000)
            return false;
        // The argument true makes a call from inside a running yield return quietly instead of
        // raising an assertion.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

// Runs five rounds of the event loop with 2 ms between them, about 10 ms in all. Unlike
// waitForText it waits for no condition; it gives deferred work, such as the deletion of a
// destroyed window, the chance to run.
void pump()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
}

class MessageDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The level is global to the process, and the dialog's combo is expected to start from it,
        // so it has to be set before the dialog is built.
        osg::setNotifyLevel(osg::NOTICE);
        // These three must be read before the dialog exists, because building it replaces them.
        // Read later, they would hold the dialog's own objects and
        // ClosingTheWindowGivesTheStreamsBack would compare against the wrong ones.
        _coutBefore = std::cout.rdbuf();
        _cerrBefore = std::cerr.rdbuf();
        _handlerBefore = osg::getNotifyHandler();
        _frame = new wxFrame(nullptr, wxID_ANY, "parent");
        _dialog = new wxOsgMessageDialog(_frame);
        _text = _dialog->getTextCtrl();
        ASSERT_NE(_text, nullptr);
    }

    void TearDown() override
    {
        // The dialog is a child of the frame and goes with it. Deletion of a top-level window is
        // deferred, hence the pump: the next SetUp should find the original buffers and not those
        // of a dying dialog.
        _frame->Destroy();
        pump();
        // LevelComboStartsAtOsgsLevelAndSetsIt leaves the level at ALWAYS, which would silence the
        // warnings other tests wait for.
        osg::setNotifyLevel(osg::NOTICE);
    }

    // Selecting an entry from code sends no event, so the event a user's choice would cause is
    // built and processed here. The handler has run by the time this returns.
    void chooseLevel(const wxString& entry)
    {
        wxComboBox* combo = XRCCTRL(*_dialog, "ID_MSG_LEVEL_COMBO", wxComboBox);
        combo->SetStringSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(event);
    }

    std::streambuf* _coutBefore = nullptr;
    std::streambuf* _cerrBefore = nullptr;
    osg::NotifyHandler* _handlerBefore = nullptr;
    wxFrame* _frame = nullptr;
    wxOsgMessageDialog* _dialog = nullptr;
    wxTextCtrl* _text = nullptr;
};

} // namespace

TEST_F(MessageDialogTest, BothStreamsAndOsgWhileHiddenAreThereWhenShown)
{
    EXPECT_FALSE(_dialog->IsShown());
    std::cout << "to the output stream" << std::endl;
    std::cerr << "to the error stream\n";
    OSG_WARN << "a warning of OSG's" << std::endl;
    // OSG's levels grow with detail: INFO lies above NOTICE, so this is filtered out, while WARN
    // lies below it and passes.
    OSG_INFO << "below the level: never written" << std::endl;
    _dialog->Show();
    // Waiting for the last message is enough, since text is expected in the order written: once it
    // is there, both stream lines must be there too.
    ASSERT_TRUE(waitForText(_text, "a warning of OSG's"));
    wxString text = _text->GetValue();
    EXPECT_NE(text.find("to the output stream\n"), wxString::npos) << text;
    EXPECT_NE(text.find("to the error stream\n"), wxString::npos) << text;
    EXPECT_LT(text.find("to the output stream"), text.find("to the error stream")) << "in the order written";
    EXPECT_EQ(text.find("below the level"), wxString::npos);
}

TEST_F(MessageDialogTest, MessagesOfAnotherThreadArriveThroughTheGuiThread)
{
    // a toolkit assertion fails the test (the test main reports them); an
    // append made on the worker's thread would raise its text event there
    std::atomic<int> offThread(0);
    // Text events are handled on the thread that raises them, so the handler can tell where the
    // append took place. The counter is atomic because a wrong append would raise it from the
    // worker.
    _text->Bind(wxEVT_TEXT, [&offThread](wxCommandEvent& event) {
        if (!wxIsMainThread())
            ++offThread;
        // Skip passes the event on to any other handlers of the control.
        event.Skip();
    });
    std::thread worker([]() {
        std::cout << "printed by a worker\n";
        OSG_WARN << "warned by a worker" << std::endl;
    });
    // No events are run while this thread waits. A write that blocked until the GUI thread had
    // shown it would therefore hang here; the worker has to be able to hand its text over and
    // finish.
    worker.join();
    EXPECT_TRUE(waitForText(_text, "printed by a worker"));
    EXPECT_TRUE(waitForText(_text, "warned by a worker"));
    EXPECT_EQ(offThread, 0) << "the text control was touched from the worker's thread";
}

TEST_F(MessageDialogTest, LevelComboStartsAtOsgsLevelAndSetsIt)
{
    wxComboBox* combo = XRCCTRL(*_dialog, "ID_MSG_LEVEL_COMBO", wxComboBox);
    const char* entries[] = {"Always", "Fatal", "Warn", "Notice", "Info", "Debug Info", "Debug FP"};
    ASSERT_EQ(combo->GetCount(), 7u);
    for (unsigned int i = 0; i < 7; ++i)
        EXPECT_EQ(combo->GetString(i), entries[i]);
    EXPECT_EQ(combo->GetValue(), "Notice");

    chooseLevel("Debug Info");
    EXPECT_EQ(osg::getNotifyLevel(), osg::DEBUG_INFO);
    // OSG_DEBUG writes at DEBUG_INFO, which the NOTICE level of SetUp would have dropped.
    OSG_DEBUG << "a detail now written" << std::endl;
    EXPECT_TRUE(waitForText(_text, "a detail now written"));

    // ALWAYS is the lowest level, so even warnings are now above it.
    chooseLevel("Always");
    EXPECT_EQ(osg::getNotifyLevel(), osg::ALWAYS);
    OSG_WARN << "a warning now dropped" << std::endl;
    OSG_ALWAYS << "written at any level" << std::endl;
    // The dropped warning was written before this message. Once this one has arrived, the absence
    // of the warning below means it was filtered and not merely late.
    EXPECT_TRUE(waitForText(_text, "written at any level"));
    EXPECT_EQ(_text->GetValue().find("a warning now dropped"), wxString::npos);
}

TEST_F(MessageDialogTest, ClearEmptiesTheTextAndLaterOutputStartsAfresh)
{
    std::cout << "old line\n";
    ASSERT_TRUE(waitForText(_text, "old line"));
    wxCommandEvent clear(wxEVT_BUTTON, XRCID("ID_MSG_CLEAR_BUTTON"));
    // The event goes straight to the dialog with the button's id. The next check does not wait, so
    // the handler must empty the text before it returns.
    _dialog->GetEventHandler()->ProcessEvent(clear);
    EXPECT_EQ(_text->GetValue(), "");
    std::cout << "new line\n";
    ASSERT_TRUE(waitForText(_text, "new line"));
    // Comparing the whole text, not searching it, shows that nothing of the old line comes back
    // after the clear.
    EXPECT_EQ(_text->GetValue(), "new line\n");
}

TEST_F(MessageDialogTest, TextThatIsNotUtf8IsShownNotDropped)
{
    // The byte E9 would open a three-byte sequence in UTF-8, but a space follows, so the line
    // cannot be decoded as UTF-8. The test expects the letter U+00E9, written below as C3 A9.
    std::cout << "caf\xE9 au lait\n"; // Latin-1
    ASSERT_TRUE(waitForText(_text, "au lait"));
    EXPECT_NE(_text->GetValue().find(wxString::FromUTF8("caf\xC3\xA9")), wxString::npos);
}

TEST_F(MessageDialogTest, ClosingTheWindowGivesTheStreamsBack)
{
    // First make sure that the dialog really replaced all three; otherwise the equalities after
    // closing would hold without proving anything.
    EXPECT_NE(std::cout.rdbuf(), _coutBefore);
    EXPECT_NE(std::cerr.rdbuf(), _cerrBefore);
    EXPECT_NE(osg::getNotifyHandler(), _handlerBefore);
    _dialog->Destroy();
    pump();
    EXPECT_EQ(std::cout.rdbuf(), _coutBefore);
    EXPECT_EQ(std::cerr.rdbuf(), _cerrBefore);
    EXPECT_EQ(osg::getNotifyHandler(), _handlerBefore);
    // a message of a thread still running after the window went is harmless
    std::thread late([]() { OSG_WARN << "" << std::flush; });
    late.join();
}

TEST(CappedText, KeepsTheNewestWholeLinesUnderItsLimit)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "capped");
    wxTextCtrl* text = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                      wxTE_MULTILINE | wxTE_READONLY);
    CappedText log(text, 40);
    // ten lines of eight characters: 80 in all, twice the limit
    for (int i = 0; i < 10; ++i)
        log.append(wxString::Format("line %02d\n", i));
    // Each line has eight characters with its line end, so at most five whole lines fit: 5 x 8 =
    // 40. The check is an upper bound and leaves open how many lines are cut at a time.
    EXPECT_LE(log.length(), 40u);
    // The log's own count must agree with what the control holds; if they drifted apart, the limit
    // would be applied to the wrong length.
    EXPECT_EQ(static_cast<size_t>(text->GetLastPosition()), log.length());
    wxString kept = text->GetValue();
    EXPECT_TRUE(kept.StartsWith("line ")) << "cut at a line start: " << kept;
    EXPECT_TRUE(kept.EndsWith("line 09\n")) << kept;

    // a line growing by pieces is one line
    log.clear();
    log.append("abc");
    log.append("def\n");
    EXPECT_EQ(text->GetValue(), "abcdef\n");
    EXPECT_EQ(log.length(), 7u);

    // output with no line end at all still stays under the limit
    log.clear();
    // 200 characters in all, five times the limit, with no line start to cut at.
    for (int i = 0; i < 20; ++i)
        log.append("0123456789");
    EXPECT_LE(log.length(), 40u);
    EXPECT_EQ(static_cast<size_t>(text->GetLastPosition()), log.length());
    frame->Destroy();
}

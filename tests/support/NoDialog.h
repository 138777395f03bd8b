#pragma once

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <string>

namespace swtest {

/** While it lives, every modal dialog or message box the code under test
 *  shows is a failure of the test; it is answered with Cancel without being
 *  shown, so the test goes on instead of waiting for a user. */
class NoDialogExpected : public wxModalDialogHook
{
public:
    /** `when` says in the failure what the test was doing. */
    explicit NoDialogExpected(const std::string& when) : _when(when) { Register(); }
    ~NoDialogExpected() override { Unregister(); }

    int shown() const { return _shown; }

protected:
    int Enter(wxDialog* dialog) override
    {
        ++_shown;
        wxString what = dialog->GetTitle();
        if (wxMessageDialog* box = dynamic_cast<wxMessageDialog*>(dialog))
            what = "message box \"" + box->GetMessage() + "\"";
        ADD_FAILURE() << "a dialog was shown " << _when << ": " << what.utf8_str();
        return wxID_CANCEL;
    }

    void Exit(wxDialog*) override {}

private:
    std::string _when;
    int _shown = 0;
};

} // namespace swtest

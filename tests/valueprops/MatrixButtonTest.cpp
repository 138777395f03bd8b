// The button of a matrix row opens the Matrix dialog; the dialog is answered
// through wxWidgets' modal dialog testing hook.
#include "GridFixture.h"

#include "dialogs/wxOsgMatrixDialog.h"
#include "valueprops/OsgValueProperties.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <functional>

namespace {

/** What the Matrix dialog was opened with. */
struct Opened
{
    // Stays false if the answer never ran, so a test can tell a button that opened nothing from a
    // dialog that opened on an identity matrix.
    bool shown = false;
    osg::Matrixd matrix;
};

/** Answers the Matrix dialog: optionally puts a matrix in, then ends it with
 *  `result`; remembers that it was shown and the matrix it was opened on. */
class AnswerMatrixDialog : public wxExpectModalBase<wxOsgMatrixDialog, AnswerMatrixDialog>
{
public:
    // Both pointers are kept, not what they point to, so `opened` and `put` must outlive the
    // wxTEST_DIALOG statement; the tests pass addresses of their own locals. A null `put` leaves
    // the dialog's matrix as it was opened.
    AnswerMatrixDialog(int result, Opened* opened, const osg::Matrixd* put = nullptr)
        : _result(result), _opened(opened), _put(put)
    {
    }

protected:
    // Runs in place of the modal loop, and its return value becomes the result of ShowModal(). The
    // method is const, so what it learns goes out through the `_opened` pointer rather than into a
    // member.
    int OnInvoked(wxOsgMatrixDialog* dialog) const override
    {
        _opened->shown = true;
        // Read before setMatrix() below; the other way round this would record the answer instead
        // of the matrix the row handed over.
        _opened->matrix = dialog->getMatrix();
        if (_put)
            dialog->setMatrix(*_put);
        return _result;
    }

private:
    int _result;
    Opened* _opened;
    const osg::Matrixd* _put;
};

} // namespace

using MatrixButtonTest = GridFixture;

TEST_F(MatrixButtonTest, CancelReportsNothing)
{
    const osg::Matrixd start = osg::Matrixd::translate(1.0, 2.0, 3.0);
    auto* property = append(new wxOsgMatrixPropertyClass("m", "m", start));
    Opened opened;
    const osg::Matrixd other = osg::Matrixd::scale(2.0, 2.0, 2.0);
    // `other` is put into the dialog although it is cancelled: a row that took the dialog's matrix
    // without looking at the result would turn into the scaling by 2 and fail the checks below.
    wxTEST_DIALOG(clickButton(property), AnswerMatrixDialog(wxID_CANCEL, &opened, &other));
    ASSERT_TRUE(opened.shown) << "the button shows the Matrix dialog";
    EXPECT_EQ(opened.matrix, start) << "the dialog opens on the row's matrix";
    EXPECT_TRUE(_changed.empty());
    EXPECT_EQ(property->getOsgValue(), start);
}

TEST_F(MatrixButtonTest, OkWithAnotherMatrixTakesItAndReportsOnce)
{
    // No value is given, so the row starts at identity, which the check on `opened.matrix`
    // confirms. The numbers 4, 5 and 6 are exact in float too, so comparing with the double matrix
    // `moved` is fair for this float row.
    auto* property = append(new wxOsgMatrixfPropertyClass("m"));
    Opened opened;
    const osg::Matrixd moved = osg::Matrixd::translate(4.0, 5.0, 6.0);
    wxTEST_DIALOG(clickButton(property), AnswerMatrixDialog(wxID_OK, &opened, &moved));
    ASSERT_TRUE(opened.shown) << "the button shows the Matrix dialog";
    EXPECT_TRUE(opened.matrix.isIdentity());
    // Fatal on purpose: the lines below index element 0 of both lists.
    ASSERT_EQ(_changed.size(), 1u);
    EXPECT_EQ(_changed[0], property);
    osg::Matrixd reported;
    ASSERT_TRUE(getOsgValue(_changedValues[0], reported));
    EXPECT_EQ(reported, moved);
    EXPECT_EQ(property->getOsgValue(), moved);
    // Children follow the matrix row by row, so element (r, c) is child r * 4 + c. The translation
    // sits in row 3: 3 * 4 + 0 = 12 holds 4 and 3 * 4 + 2 = 14 holds 6.
    EXPECT_EQ(property->Item(12)->GetValueAsString(), "4") << "children refreshed";
    EXPECT_EQ(property->Item(14)->GetValueAsString(), "6");
    // The open editor holds its own copy of the text, so a row can have the new value while its
    // text field still shows the old one; hence the separate check.
    wxTextCtrl* editor = wxDynamicCast(_grid->GetEditorControl(), wxTextCtrl);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 4; 5; 6; 1") << "the editor's text follows";
}

TEST_F(MatrixButtonTest, OkWithTheSameMatrixReportsNothing)
{
    // A rotation by 0.5 radians about z has elements such as cos 0.5 = 0.87758256..., which no
    // short text holds exactly. An equal matrix coming back must still count as no change.
    const osg::Matrixd start = osg::Matrixd::rotate(osg::Quat(0.5, osg::Vec3d(0.0, 0.0, 1.0)));
    auto* property = append(new wxOsgMatrixdPropertyClass("m", "m", start));
    Opened opened;
    wxTEST_DIALOG(clickButton(property), AnswerMatrixDialog(wxID_OK, &opened));
    ASSERT_TRUE(opened.shown) << "the button shows the Matrix dialog";
    EXPECT_EQ(opened.matrix, start);
    EXPECT_TRUE(_changed.empty());
    EXPECT_EQ(property->getOsgValue(), start);
}

TEST_F(MatrixButtonTest, OnlyMatrixRowsHaveTheButton)
{
    // The vector row is the counterexample: it shows that the secondary control, the button, comes
    // with the matrix row and not with the grid.
    auto* vector = append(new wxOsgVec3fPropertyClass("v"));
    ASSERT_TRUE(_grid->SelectProperty(vector, true));
    flushEvents();
    EXPECT_EQ(_grid->GetEditorControlSecondary(), nullptr);
    auto* matrix = append(new wxOsgMatrixPropertyClass("m"));
    ASSERT_TRUE(_grid->SelectProperty(matrix, true));
    flushEvents();
    EXPECT_NE(_grid->GetEditorControlSecondary(), nullptr);
    EXPECT_NE(wxDynamicCast(_grid->GetEditorControl(), wxTextCtrl), nullptr);
}

namespace {

/** The Matrix dialog shown modally right now, if any. */
wxOsgMatrixDialog* shownMatrixDialog()
{
    // The list holds the program's top-level windows of whatever kind, so the cast picks out the
    // Matrix dialogs and IsModal() drops one that exists but is not running its modal loop.
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxOsgMatrixDialog*>(window);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

/** While it lives, answers every Matrix dialog shown modally: `answer` runs
 *  from inside the dialog's own modal loop, on the real, shown dialog. */
class AnswerWhenShown : public wxModalDialogHook
{
public:
    explicit AnswerWhenShown(std::function<void(wxOsgMatrixDialog*)> answer) : _answer(std::move(answer))
    {
        // wxWidgets calls a hook only while it is registered and keeps just its address, so the
        // destructor must unregister it before the object goes.
        Register();
    }
    ~AnswerWhenShown() override { Unregister(); }

protected:
    // Called before the dialog is on screen, too early to press its buttons. The answer is
    // therefore queued with CallAfter() and is run by the event loop that ShowModal() starts next.
    int Enter(wxDialog* dialog) override
    {
        if (auto* matrixDialog = dynamic_cast<wxOsgMatrixDialog*>(dialog))
        {
            // A copy goes into the lambda, so the queued call does not depend on this hook object
            // or its member.
            auto answer = _answer;
            wxTheApp->CallAfter([matrixDialog, answer] { answer(matrixDialog); });
        }
        return wxID_NONE;  // show it for real
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxOsgMatrixDialog*)> _answer;
};

// Sends the command event straight to the button's handler and returns once it is processed; from
// there it can propagate to the dialog. ASSERT_NE needs a void function and leaves only this one,
// not the calling test.
void clickIn(wxWindow* parent, const char* name)
{
    wxWindow* button = parent->FindWindow(XRCID(name));
    ASSERT_NE(button, nullptr) << name;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace

TEST_F(MatrixButtonTest, RealDialogNextToTheRowAppliesItsShownPageOnOk)
{
    osg::Matrixd start;
    start(0, 0) = 0.70710678;  // more digits than "%g" shows
    auto* property = append(new wxOsgMatrixPropertyClass("m", "m", start));

    wxPoint position, proposed;
    bool wasModal = false;
    // Captures by reference work because the lambda runs inside clickButton() below, while these
    // locals still exist.
    AnswerWhenShown answer([&](wxOsgMatrixDialog* dialog) {
        wasModal = dialog->IsModal() && dialog->IsShown();
        position = dialog->GetPosition();
        // Asked for while the dialog is up, since the proposed place depends on the dialog's real
        // size.
        proposed = _grid->GetGoodEditorDialogPosition(property, dialog->GetSize());
        auto* field = wxDynamicCast(dialog->FindWindow(XRCID("ID_MATRIX_RAW30_TEXTCTRL")), wxTextCtrl);
        if (field)
            field->SetValue("2");  // typed, no Enter: OK applies the page
        clickIn(dialog, "ID_MATRIX_OK_BUTTON");
    });
    clickButton(property);

    EXPECT_TRUE(wasModal);
    EXPECT_EQ(position, proposed);
    ASSERT_EQ(_changed.size(), 1u);
    osg::Matrixd value = property->getOsgValue();
    // Through the six digits of "%g" it would have come back as 0.707107, so this tells whether
    // only the typed element was taken from its text field.
    EXPECT_EQ(value(0, 0), 0.70710678) << "an element not typed into comes back as it was";
    EXPECT_EQ(value(3, 0), 2.0);
    EXPECT_EQ(shownMatrixDialog(), nullptr);
}

// Here the elements survive being written as short text, so this is the plain case; the next test
// takes numbers that do not.
TEST_F(MatrixButtonTest, RealDialogOkWithoutEditOfAShortMatrixReportsNothing)
{
    auto* property = append(new wxOsgMatrixPropertyClass("m", "m", osg::Matrixd::translate(1.0, 2.0, 3.0)));
    bool shown = false;
    AnswerWhenShown answer([&shown](wxOsgMatrixDialog* dialog) {
        shown = dialog->IsModal() && dialog->IsShown();
        clickIn(dialog, "ID_MATRIX_OK_BUTTON");
    });
    clickButton(property);
    EXPECT_TRUE(shown) << "the button shows the Matrix dialog";
    EXPECT_TRUE(_changed.empty());
}

/** Elements of 17 digits and shear, through every page and OK, untouched:
 *  the row keeps its value and reports nothing. */
TEST_F(MatrixButtonTest, RealDialogOkWithoutEditOfAPreciseShearedMatrixReportsNothing)
{
    // With six digits these would read 0.123457, -2 and 1e-17. The second is the double next to
    // -2, so a round trip through text or through decomposed parts would show up as a change.
    osg::Matrixd start = osg::Matrixd::translate(0.1234567890123, -2.0000000000000004, 1e-17);
    start(1, 0) = 0.3333333333333333;
    auto* property = append(new wxOsgMatrixdPropertyClass("m", "m", start));
    bool shown = false;
    AnswerWhenShown answer([&shown](wxOsgMatrixDialog* dialog) {
        shown = dialog->IsModal() && dialog->IsShown();
        auto* pages = wxDynamicCast(dialog->FindWindow(XRCID("ID_MATRIX_NOTEBOOK")), wxBookCtrlBase);
        // Goes through pages 1 to 5, back to 0 and on to 1, so OK is pressed after several
        // switches, each a chance for the matrix to be rebuilt from what a page shows.
        if (pages)
            for (size_t page : {1, 2, 3, 4, 5, 0, 1})
                pages->SetSelection(page);
        clickIn(dialog, "ID_MATRIX_OK_BUTTON");
    });
    clickButton(property);
    EXPECT_TRUE(shown) << "the button shows the Matrix dialog";
    EXPECT_TRUE(_changed.empty());
    const osg::Matrixd value = property->getOsgValue();
    // Compares bytes, which is stricter than ==: an element turned from 0.0 into -0.0 would pass
    // == but fails here.
    EXPECT_EQ(std::memcmp(value.ptr(), start.ptr(), sizeof(double) * 16), 0);
}

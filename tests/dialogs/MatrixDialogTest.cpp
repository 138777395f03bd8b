// The Matrix dialog with its real controls: pages filled from the matrix and
// rebuilt from one page by Enter, by leaving the page, or by OK.
#include <gtest/gtest.h>

#include "dialogs/wxOsgMatrixDialog.h"
#include "resource/Resources.h"

#include <osg/Math>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Row by row, so field k stands for element (k / 4, k % 4): rawNames[6] is RAW12, element (1, 2),
// and the diagonal sits at k = 0, 5, 10 and 15. Tests index this table directly, so the order
// matters.
const char* const rawNames[16] = {
    "ID_MATRIX_RAW00_TEXTCTRL", "ID_MATRIX_RAW01_TEXTCTRL", "ID_MATRIX_RAW02_TEXTCTRL", "ID_MATRIX_RAW03_TEXTCTRL",
    "ID_MATRIX_RAW10_TEXTCTRL", "ID_MATRIX_RAW11_TEXTCTRL", "ID_MATRIX_RAW12_TEXTCTRL", "ID_MATRIX_RAW13_TEXTCTRL",
    "ID_MATRIX_RAW20_TEXTCTRL", "ID_MATRIX_RAW21_TEXTCTRL", "ID_MATRIX_RAW22_TEXTCTRL", "ID_MATRIX_RAW23_TEXTCTRL",
    "ID_MATRIX_RAW30_TEXTCTRL", "ID_MATRIX_RAW31_TEXTCTRL", "ID_MATRIX_RAW32_TEXTCTRL", "ID_MATRIX_RAW33_TEXTCTRL"};

// Gives each test its own owner frame and its own dialog, so a matrix or a typed text cannot carry
// over from one test to the next. The helpers send the controls' events straight to their
// handlers, which run before the helper returns; a test can therefore read the matrix on the very
// next line.
class MatrixDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the dialog is made, because the dialog finds its layout among the
        // registered files. It is repeated for each test since the parsed files are let go once
        // the event loop turns.
        registerEmbeddedResources();
        _frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(10, 10), wxSize(200, 100));
        _frame->Show();
        _dialog = new wxOsgMatrixDialog(_frame);
        _dialog->Show();
        flushEvents();
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion. The flush below lets wx carry that
        // out before the next test makes its own pair.
        _dialog->Destroy();
        _frame->Destroy();
        flushEvents();
    }

    static void flushEvents()
    {
        // Handling one event can queue another, so the two queues are drained three times over.
        // Yield(true) returns quietly when a yield is already under way instead of complaining.
        for (int i = 0; i < 3; ++i)
        {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }

    wxTextCtrl* field(const std::string& name) const
    {
        // A missing control fails the test here but still returns null, since a gtest ASSERT
        // cannot be used in a function that returns a value. The callers check for null and carry
        // on.
        wxTextCtrl* found = XRCCTRL(*_dialog, name.c_str(), wxTextCtrl);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    wxString text(const std::string& name) const
    {
        wxTextCtrl* found = field(name);
        // A text no expectation uses, so a missing field also fails the comparison made with it.
        return found ? found->GetValue() : wxString("<missing>");
    }

    // atof gives 0 for an empty field as well as for "0". Tests that care about the difference
    // compare the text instead.
    double number(const std::string& name) const { return std::atof(text(name).utf8_str()); }

    /** Types into a field without pressing Enter. */
    void type(const std::string& name, const wxString& value)
    {
        // SetValue also sends the control's text event, as typing would; ChangeValue would not.
        if (wxTextCtrl* found = field(name))
            found->SetValue(value);
    }

    /** Enter in a field, as the text control reports it. */
    void pressEnter(const std::string& name)
    {
        wxTextCtrl* found = field(name);
        if (!found)
            return;
        // The id and the event object are filled in so that a handler bound by id, or one that
        // asks which field sent the event, sees what a real Enter would give it. The field's page
        // need not be the one shown in the notebook.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, found->GetId());
        enter.SetEventObject(found);
        enter.SetString(found->GetValue());
        found->GetEventHandler()->ProcessEvent(enter);
    }

    void typeAndEnter(const std::string& name, const wxString& value)
    {
        type(name, value);
        pressEnter(name);
    }

    void click(const char* buttonName)
    {
        wxButton* button = XRCCTRL(*_dialog, buttonName, wxButton);
        // Ends only this helper when the button is missing; the calling test goes on with the
        // failure recorded.
        ASSERT_NE(button, nullptr) << buttonName;
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    // Page numbers used by the tests: 0 raw, 1 Euler, 2 LookAt, 3 Ortho, 4 Frustum, 5 Perspective.
    wxNotebook* notebook() const { return XRCCTRL(*_dialog, "ID_MATRIX_NOTEBOOK", wxNotebook); }

    // Keeps the order of the names, so a whole page can be compared with one list of expected
    // texts.
    std::vector<wxString> texts(const std::vector<std::string>& names) const
    {
        std::vector<wxString> result;
        for (const std::string& name : names)
            result.push_back(text(name));
        return result;
    }

    // Plain pointers: both windows are deleted by wx after the Destroy calls in TearDown, never by
    // the fixture.
    wxFrame* _frame = nullptr;
    wxOsgMatrixDialog* _dialog = nullptr;
};

const std::vector<std::string> eulerPos = {"ID_MATRIX_EULERPOSX_TEXTCTRL", "ID_MATRIX_EULERPOSY_TEXTCTRL",
                                           "ID_MATRIX_EULERPOSZ_TEXTCTRL"};
const std::vector<std::string> eulerRot = {"ID_MATRIX_EULERROTH_TEXTCTRL", "ID_MATRIX_EULERROTP_TEXTCTRL",
                                           "ID_MATRIX_EULERROTR_TEXTCTRL"};
const std::vector<std::string> eulerScale = {"ID_MATRIX_EULERSCALEX_TEXTCTRL", "ID_MATRIX_EULERSCALEY_TEXTCTRL",
                                             "ID_MATRIX_EULERSCALEZ_TEXTCTRL"};
// Three triples in the argument order of osg::Matrixd::lookAt: 0 to 2 the eye, 3 to 5 the centre,
// 6 to 8 the up vector.
const std::vector<std::string> lookAt = {
    "ID_MATRIX_LOOKATEYEX_TEXTCTRL",    "ID_MATRIX_LOOKATEYEY_TEXTCTRL",    "ID_MATRIX_LOOKATEYEZ_TEXTCTRL",
    "ID_MATRIX_LOOKATCENTERX_TEXTCTRL", "ID_MATRIX_LOOKATCENTERY_TEXTCTRL", "ID_MATRIX_LOOKATCENTERZ_TEXTCTRL",
    "ID_MATRIX_LOOKATUPX_TEXTCTRL",     "ID_MATRIX_LOOKATUPY_TEXTCTRL",     "ID_MATRIX_LOOKATUPZ_TEXTCTRL"};
// Top comes before bottom here, while osg::Matrixd::ortho and frustum take bottom before top.
// Values listed in this order must have that pair swapped when the expected matrix is built.
const std::vector<std::string> ortho = {"ID_MATRIX_ORTHOLEFT_TEXTCTRL",   "ID_MATRIX_ORTHORIGHT_TEXTCTRL",
                                        "ID_MATRIX_ORTHOTOP_TEXTCTRL",    "ID_MATRIX_ORTHOBOTTOM_TEXTCTRL",
                                        "ID_MATRIX_ORTHONEAR_TEXTCTRL",   "ID_MATRIX_ORTHOFAR_TEXTCTRL"};
const std::vector<std::string> frustum = {"ID_MATRIX_FRUSTUMLEFT_TEXTCTRL",   "ID_MATRIX_FRUSTUMRIGHT_TEXTCTRL",
                                          "ID_MATRIX_FRUSTUMTOP_TEXTCTRL",    "ID_MATRIX_FRUSTUMBOTTOM_TEXTCTRL",
                                          "ID_MATRIX_FRUSTUMNEAR_TEXTCTRL",   "ID_MATRIX_FRUSTUMFAR_TEXTCTRL"};
const std::vector<std::string> perspective = {"ID_MATRIX_PERSPFOVY_TEXTCTRL", "ID_MATRIX_PERSPASPECT_TEXTCTRL",
                                              "ID_MATRIX_PERSPNEAR_TEXTCTRL", "ID_MATRIX_PERSPFAR_TEXTCTRL"};

// The tolerance is absolute and applies to each element on its own, so it has to suit the largest
// element compared.
void expectNear(const osg::Matrixd& actual, const osg::Matrixd& expected, double tolerance)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual(i, j), expected(i, j), tolerance) << "[" << i << "][" << j << "]";
}

} // namespace

TEST_F(MatrixDialogTest, LayoutHasSixPagesOfEnterFieldsAndThreeButtons)
{
    EXPECT_EQ(_dialog->GetTitle(), "Matrix Settings");
    wxNotebook* pages = notebook();
    ASSERT_NE(pages, nullptr);
    const char* const labels[] = {"Matrix", "Euler", "LookAt", "Ortho", "Frustum", "Perspective"};
    const char* const panels[] = {"MatrixRaw", "MatrixEuler", "MatrixLookAt", "MatrixOrtho", "MatrixFrustum",
                                  "MatrixPersp"};
    // An ASSERT, because the loop below asks for pages 0 to 5 and must not run past the last one.
    ASSERT_EQ(pages->GetPageCount(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(pages->GetPageText(i), labels[i]);
        EXPECT_EQ(pages->GetPage(i)->GetName(), panels[i]);
    }
    EXPECT_EQ(pages->GetSelection(), 0) << "opens on the raw page";

    std::vector<std::string> all(std::begin(rawNames), std::end(rawNames));
    for (const auto* group : {&eulerPos, &eulerRot, &eulerScale, &lookAt, &ortho, &frustum, &perspective})
        all.insert(all.end(), group->begin(), group->end());
    // 16 raw fields, 9 on the Euler page, 9 on LookAt, 6 each on Ortho and Frustum and 4 on
    // Perspective make 50. A field added to a group has to be counted here.
    ASSERT_EQ(all.size(), 50u);
    for (const std::string& name : all)
    {
        if (wxTextCtrl* found = field(name))
        {
            // Without this style the control sends no Enter event, and the key would go to the
            // default button, which is OK, and close the dialog.
            EXPECT_TRUE(found->HasFlag(wxTE_PROCESS_ENTER)) << name;
        }
    }

    EXPECT_EQ(XRCCTRL(*_dialog, "ID_MATRIX_IDENTITY_BUTTON", wxButton)->GetLabel(), "Identity");
    wxButton* ok = XRCCTRL(*_dialog, "ID_MATRIX_OK_BUTTON", wxButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(_dialog->GetDefaultItem(), ok);
    EXPECT_EQ(XRCCTRL(*_dialog, "ID_MATRIX_CANCEL_BUTTON", wxButton)->GetLabel(), "Cancel");
}

TEST_F(MatrixDialogTest, IdentityFillsEveryPage)
{
    // Relies on a newly made dialog holding the identity. k % 5 == 0 picks the diagonal of the 4 x
    // 4 table: 0, 5, 10, 15.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(text(rawNames[k]), k % 5 == 0 ? "1" : "0") << rawNames[k];
    EXPECT_EQ(texts(eulerPos), (std::vector<wxString>{"0", "0", "0"}));
    EXPECT_EQ(texts(eulerScale), (std::vector<wxString>{"1", "1", "1"}));
    // Compared as numbers, not as text, so an angle that comes out as -0 is accepted too.
    for (const std::string& name : eulerRot)
        EXPECT_EQ(number(name), 0.0) << name;
    // The identity as a view: the eye at the origin looking down -z with y up. The centre is shown
    // one unit from the eye, hence 0 0 -1.
    EXPECT_EQ(texts(lookAt), (std::vector<wxString>{"0", "0", "0", "0", "0", "-1", "0", "1", "0"}));
    // Near 1 and far -1 follow from the identity: ortho puts -2 / (far - near) on the diagonal,
    // which is 1 only when far - near is -2, and a zero offset needs far + near to be 0.
    EXPECT_EQ(texts(ortho), (std::vector<wxString>{"-1", "1", "1", "-1", "1", "-1"}));
}

TEST_F(MatrixDialogTest, NumbersShowAsTheShortestTextThatReadsBackTheSame)
{
    struct Case
    {
        double value;
        const char* shown;
    };
    // 0.1 + 0.2 needs all 17 digits to differ from 0.3, while the smallest double needs just one,
    // so it shows as 5e-324. Minus zero keeps its sign, and 1e21 goes over to an exponent where
    // 123456789012 does not.
    const Case cases[] = {{0.70710678, "0.70710678"},
                          {0.1234567890123, "0.1234567890123"},
                          {0.1, "0.1"},
                          {0.1 + 0.2, "0.30000000000000004"},
                          {1.0 / 3.0, "0.3333333333333333"},
                          {-2.5, "-2.5"},
                          {-0.0, "-0"},
                          {123456789012.0, "123456789012"},
                          {1e21, "1e+21"},
                          {1e-300, "1e-300"},
                          {4.9406564584124654e-324, "5e-324"}};
    for (const Case& c : cases)
    {
        osg::Matrixd matrix;
        // Row 2, column 1 is the field RAW21. The rest of the matrix stays the identity it was
        // constructed as.
        matrix(2, 1) = c.value;
        _dialog->setMatrix(matrix);
        EXPECT_EQ(text("ID_MATRIX_RAW21_TEXTCTRL"), c.shown);
    }
}

TEST_F(MatrixDialogTest, AnEditedPageAppliesEveryElementAsItWas)
{
    osg::Matrixd matrix;
    matrix(0, 0) = 0.70710678;
    matrix(3, 0) = 0.1234567890123;
    _dialog->setMatrix(matrix);
    // rawNames[5] is RAW11, a field other than the two whose elements were set above.
    pressEnter(rawNames[5]);
    EXPECT_EQ(_dialog->getMatrix(), matrix) << "Enter in an unedited field changes nothing";
    // Now the page really is edited, at element (0, 1), and gets applied. The two long decimals
    // must survive that; a page showing six digits would turn 0.1234567890123 into 0.123457.
    typeAndEnter(rawNames[1], "2");
    EXPECT_EQ(_dialog->getMatrix()(0, 1), 2.0);
    EXPECT_EQ(_dialog->getMatrix()(0, 0), 0.70710678) << "the other elements read back as they were";
    EXPECT_EQ(_dialog->getMatrix()(3, 0), 0.1234567890123);
}

TEST_F(MatrixDialogTest, FieldsReadLikeAtof)
{
    struct Case
    {
        const char* typed;
        double element;
    };
    // The same field takes the cases in turn, so each one starts from the element the last one
    // left. The empty text comes after -300 and therefore has to bring the element back to 0.
    const Case cases[] = {{"abc", 0.0}, {"1.5xyz", 1.5}, {"  2.5", 2.5}, {"-3e2", -300.0}, {"", 0.0}};
    for (const Case& c : cases)
    {
        typeAndEnter("ID_MATRIX_RAW12_TEXTCTRL", c.typed);
        EXPECT_EQ(_dialog->getMatrix()(1, 2), c.element) << c.typed;
        EXPECT_EQ(number("ID_MATRIX_RAW12_TEXTCTRL"), c.element) << "the page is filled again";
    }
}

TEST_F(MatrixDialogTest, EulerPageScalesRotatesThenMoves)
{
    // The Euler page is filled while the raw page is still the one shown; Enter in one of its
    // fields is what makes it the source of the matrix. One Enter takes in the whole page, not
    // just the field it was pressed in.
    type("ID_MATRIX_EULERPOSX_TEXTCTRL", "1");
    type("ID_MATRIX_EULERPOSY_TEXTCTRL", "2");
    type("ID_MATRIX_EULERPOSZ_TEXTCTRL", "3");
    for (const std::string& name : eulerScale)
        type(name, "2");
    pressEnter("ID_MATRIX_EULERSCALEZ_TEXTCTRL");
    const osg::Matrixd& m = _dialog->getMatrix();
    // OSG multiplies row vectors, so the position stands in the last row. It stays 1 2 3 because
    // the move comes after the scale; moving first would have given 2 4 6.
    EXPECT_EQ(m, osg::Matrixd(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1));
    EXPECT_EQ(text("ID_MATRIX_RAW30_TEXTCTRL"), "1");
    EXPECT_EQ(text("ID_MATRIX_RAW32_TEXTCTRL"), "3");
    EXPECT_EQ(text("ID_MATRIX_RAW22_TEXTCTRL"), "2");
}

TEST_F(MatrixDialogTest, EulerPageGivesBackTheScaleRotationAndPositionItShows)
{
    // Three turns in radians, about z, x and y, so that no axis stays where it was.
    const osg::Quat rotation(0.4, osg::Vec3d(0.0, 0.0, 1.0), 0.3, osg::Vec3d(1.0, 0.0, 0.0), 0.2,
                             osg::Vec3d(0.0, 1.0, 0.0));
    // No scale, an even one, and one that differs per axis.
    const osg::Vec3d scales[] = {osg::Vec3d(1.0, 1.0, 1.0), osg::Vec3d(1.5, 1.5, 1.5), osg::Vec3d(0.5, 2.0, 3.0)};
    for (const osg::Vec3d& scale : scales)
    {
        // With row vectors the leftmost factor acts first: scale, then rotate, then translate, the
        // order the Euler page uses.
        const osg::Matrixd start =
            osg::Matrixd::scale(scale) * osg::Matrixd::rotate(rotation) * osg::Matrixd::translate(4.0, -5.0, 6.0);
        _dialog->setMatrix(start);
        EXPECT_EQ(texts(eulerPos), (std::vector<wxString>{"4", "-5", "6"}));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(number(eulerScale[i]), scale[i], 1e-5) << eulerScale[i];
        pressEnter("ID_MATRIX_EULERROTH_TEXTCTRL");
        expectNear(_dialog->getMatrix(), start, 1e-4);
    }
}

TEST_F(MatrixDialogTest, PerspectiveRoundTripAndTheSameFrustum)
{
    type("ID_MATRIX_PERSPFOVY_TEXTCTRL", "45");
    type("ID_MATRIX_PERSPASPECT_TEXTCTRL", "1.5");
    type("ID_MATRIX_PERSPNEAR_TEXTCTRL", "1");
    type("ID_MATRIX_PERSPFAR_TEXTCTRL", "100");
    pressEnter("ID_MATRIX_PERSPFAR_TEXTCTRL");
    // every number as exact as the matrix holds it, the decomposition's last
    // bits included
    EXPECT_EQ(texts(perspective), (std::vector<wxString>{"45", "1.5", "1.0000000000000002", "100.00000000000045"}));
    // The field of view spans top to bottom, so half of 45 degrees gives the top edge at near
    // distance 1: tan(22.5) is about 0.414. The aspect 1.5 widens that to about 0.621 for the
    // right edge.
    const double top = std::tan(osg::DegreesToRadians(22.5));
    const double right = top * 1.5;
    EXPECT_NEAR(number("ID_MATRIX_FRUSTUMLEFT_TEXTCTRL"), -right, 1e-5);
    EXPECT_NEAR(number("ID_MATRIX_FRUSTUMRIGHT_TEXTCTRL"), right, 1e-5);
    EXPECT_NEAR(number("ID_MATRIX_FRUSTUMTOP_TEXTCTRL"), top, 1e-5);
    EXPECT_NEAR(number("ID_MATRIX_FRUSTUMBOTTOM_TEXTCTRL"), -top, 1e-5);
    EXPECT_EQ(text("ID_MATRIX_FRUSTUMNEAR_TEXTCTRL"), "1.0000000000000002");
    EXPECT_EQ(text("ID_MATRIX_FRUSTUMFAR_TEXTCTRL"), "100.00000000000045");
    // Compared with a tolerance, although the page shows near as 1.0000000000000002: the matrix
    // was built from the typed numbers, and the shown ones are worked back from it.
    expectNear(_dialog->getMatrix(), osg::Matrixd::perspective(45.0, 1.5, 1.0, 100.0), 1e-12);
}

TEST_F(MatrixDialogTest, LookAtAndOrthoPagesBuildTheirMatrices)
{
    const std::vector<wxString> eye = {"0", "0", "5", "0", "0", "0", "0", "1", "0"};
    for (size_t i = 0; i < lookAt.size(); ++i)
        type(lookAt[i], eye[i]);
    pressEnter(lookAt[0]);
    // A view matrix does not hold how far away the centre was, so the typed centre 0 0 0 comes
    // back one unit in front of the eye: 5 - 1 = 4 on z.
    EXPECT_EQ(_dialog->getMatrix(), osg::Matrixd::lookAt(osg::Vec3d(0, 0, 5), osg::Vec3d(0, 0, 0), osg::Vec3d(0, 1, 0)));
    EXPECT_EQ(texts(lookAt), (std::vector<wxString>{"0", "0", "5", "0", "0", "4", "0", "1", "0"}))
        << "the centre shows at distance 1";

    const std::vector<wxString> bounds = {"-2", "2", "1", "-1", "0.5", "50"};  // left right top bottom near far
    for (size_t i = 0; i < ortho.size(); ++i)
        type(ortho[i], bounds[i]);
    pressEnter(ortho[3]);
    // The third and fourth bounds, 1 and -1, change places here, as OSG takes bottom before top.
    EXPECT_EQ(_dialog->getMatrix(), osg::Matrixd::ortho(-2, 2, -1, 1, 0.5, 50));
    // Near and far are worked back from two elements that both divide by far - near = 49.5, so 0.5
    // and 50 return with rounding in their last digits. The exact texts depend on the order of
    // that arithmetic.
    EXPECT_EQ(texts(ortho), (std::vector<wxString>{"-2", "2", "1", "-1", "0.49999999999999767", "49.999999999999986"}));
}

TEST_F(MatrixDialogTest, IdentityButtonAndAnUntouchedOrthoPage)
{
    _dialog->setMatrix(osg::Matrixd::translate(1.0, 2.0, 3.0));
    click("ID_MATRIX_IDENTITY_BUTTON");
    EXPECT_TRUE(_dialog->getMatrix().isIdentity());
    EXPECT_EQ(text("ID_MATRIX_RAW30_TEXTCTRL"), "0");
    // The Ortho page shows near 1 and far -1 for the identity. Enter without an edit has to leave
    // the matrix exactly as it is, since isIdentity allows no rounding.
    pressEnter("ID_MATRIX_ORTHONEAR_TEXTCTRL");
    EXPECT_TRUE(_dialog->getMatrix().isIdentity());
}

TEST_F(MatrixDialogTest, LeavingAPageAppliesIt)
{
    // Rows (1, 0, 0) and (0.5, 1, 0) are not at right angles, which no scale and rotation can
    // express. Were the Euler page applied when merely left, the shear would be lost.
    osg::Matrixd sheared;
    sheared(1, 0) = 0.5;
    _dialog->setMatrix(sheared);
    // SetSelection sends the page-changing events that a click on a tab does; ChangeSelection
    // would send none, and no page would be applied.
    notebook()->SetSelection(1);  // raw page left as shown: nothing lost
    EXPECT_EQ(_dialog->getMatrix(), sheared);
    notebook()->SetSelection(2);  // nor from the Euler page, left untouched
    EXPECT_EQ(_dialog->getMatrix(), sheared);
    notebook()->SetSelection(1);
    // The value is the 0 already shown, but the text differs, and that is enough to count as an
    // edit.
    type("ID_MATRIX_EULERPOSX_TEXTCTRL", "0.0");  // an edit: the Euler page has no shear
    notebook()->SetSelection(2);
    const osg::Matrixd& rebuilt = _dialog->getMatrix();
    // The vector product of two Vec3d is the dot product: 0.5 for the sheared rows, 0 once the
    // page has rebuilt them.
    const osg::Vec3d row0(rebuilt(0, 0), rebuilt(0, 1), rebuilt(0, 2));
    const osg::Vec3d row1(rebuilt(1, 0), rebuilt(1, 1), rebuilt(1, 2));
    EXPECT_NEAR(row0 * row1, 0.0, 1e-6) << "scale x rotation keeps the axes at right angles";

    notebook()->SetSelection(0);
    type("ID_MATRIX_RAW31_TEXTCTRL", "9");  // typed, no Enter
    // Typing alone does not touch the matrix; leaving page 0 just below does.
    EXPECT_EQ(_dialog->getMatrix()(3, 1), 0.0);
    notebook()->SetSelection(3);
    EXPECT_EQ(_dialog->getMatrix()(3, 1), 9.0);
}

TEST_F(MatrixDialogTest, ProjectionPagesOfAnotherFormShowEmptyAndLeaveTheMatrixAlone)
{
    _dialog->setMatrix(osg::Matrixd::translate(1.0, 2.0, 3.0));
    // Six empty strings, not six zeros: a translation has no frustum form to show.
    EXPECT_EQ(texts(frustum), std::vector<wxString>(6));
    EXPECT_EQ(texts(perspective), std::vector<wxString>(4));
    // Visits both empty pages and leaves them again. Their blank fields would read as zeros if an
    // untouched page were applied.
    notebook()->SetSelection(4);
    notebook()->SetSelection(5);
    notebook()->SetSelection(0);
    EXPECT_EQ(_dialog->getMatrix(), osg::Matrixd::translate(1.0, 2.0, 3.0));

    // a single number typed into such a page applies it, the rest read 0
    typeAndEnter("ID_MATRIX_FRUSTUMNEAR_TEXTCTRL", "1");
    // Left, right, bottom and top are all 0, so the width and height divide by zero and some
    // elements are not finite. Both sides come from the same arguments, and OSG compares elements
    // with less-than both ways, which lets NaN match NaN.
    EXPECT_EQ(_dialog->getMatrix(), osg::Matrixd::frustum(0, 0, 0, 0, 1, 0));
}

TEST_F(MatrixDialogTest, OkAppliesTheShownPageAndCancelDoesNot)
{
    // SetUp has shown the dialog modeless; it is hidden so that ShowModal can show it anew.
    _dialog->Hide();
    // Has to be queued before ShowModal, which returns only when the dialog is closed. The queued
    // call runs inside the modal loop and presses the button that ends it.
    _dialog->CallAfter([this] {
        type("ID_MATRIX_RAW01_TEXTCTRL", "7");
        click("ID_MATRIX_OK_BUTTON");
    });
    EXPECT_EQ(_dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(_dialog->getMatrix()(0, 1), 7.0);

    _dialog->CallAfter([this] {
        type("ID_MATRIX_RAW02_TEXTCTRL", "8");
        click("ID_MATRIX_CANCEL_BUTTON");
    });
    EXPECT_EQ(_dialog->ShowModal(), wxID_CANCEL);
    // The 8 was typed into the shown page, yet the element still has its old value, so closing
    // with Cancel does not count as leaving the page.
    EXPECT_EQ(_dialog->getMatrix()(0, 2), 0.0);

    _dialog->CallAfter([this] { _dialog->Close(); });
    EXPECT_EQ(_dialog->ShowModal(), wxID_CANCEL) << "closing the window answers Cancel";
}

TEST_F(MatrixDialogTest, TypingAndPressingEnterOnTheKeyboard)
{
    wxTextCtrl* target = field("ID_MATRIX_RAW11_TEXTCTRL");
    ASSERT_NE(target, nullptr);
    // Makes real pointer and key events that travel through the display, unlike the helpers above,
    // so focus and pointer position matter here.
    wxUIActionSimulator keyboard;
    // the pointer over the field: without a window manager keys go where it is
    keyboard.MouseMove(target->GetScreenRect().GetLeftTop() + wxPoint(10, 5));
    keyboard.MouseClick();
    flushEvents();
    target->SetFocus();
    // The field already holds "1"; with that selected, the first key typed replaces it instead of
    // adding to it.
    target->SelectAll();
    flushEvents();
    keyboard.Text("3.5");
    keyboard.Char(WXK_RETURN);
    // The keys arrive in their own time, so the matrix is polled for up to 150 x 20 ms, about 3
    // seconds, and the wait ends as soon as the value is there.
    for (int i = 0; i < 150 && _dialog->getMatrix()(1, 1) != 3.5; ++i)
    {
        wxMilliSleep(20);
        flushEvents();
    }
    EXPECT_EQ(_dialog->getMatrix()(1, 1), 3.5);
    EXPECT_EQ(target->GetValue(), "3.5");
}

namespace {

/** Matrices whose elements need all 17 digits, with shear, projections and
 *  the odd values a double can hold. */
std::vector<osg::Matrixd> preciseMatrices()
{
    osg::Matrixd sheared = osg::Matrixd::rotate(osg::Quat(0.7, osg::Vec3d(0.3, 0.5, 0.8)));
    // The added shear is something the Euler page cannot show, so rebuilding from that page would
    // change the matrix.
    sheared(1, 0) += 0.3333333333333333;
    sheared(3, 0) = 0.1234567890123;
    sheared(3, 1) = -98765.43210987654;
    sheared(3, 2) = 1e-17;
    osg::Matrixd odd;
    // On top of the identity: minus zero, the smallest and the largest double, and a sum that
    // needs 17 digits. Each would be changed by a shorter text or by arithmetic that drops a sign.
    odd(0, 1) = -0.0;
    odd(0, 2) = 4.9406564584124654e-324;
    odd(1, 2) = 1.7976931348623157e308;
    odd(2, 3) = 0.1 + 0.2;
    return {osg::Matrixd::translate(0.1234567890123, 0.0, 0.0), sheared,
            osg::Matrixd::perspective(33.333333333333336, 1.7777777777777777, 0.10000000149011612, 1234.5678),
            osg::Matrixd::ortho(-1.1, 2.2, -3.3, 4.4, 0.01, 99.99), odd};
}

/** The same bits in every element: -0 is not 0 here. */
bool sameBits(const osg::Matrixd& a, const osg::Matrixd& b)
{
    // The == of doubles takes -0.0 and 0.0 as equal; comparing the bytes also sees the sign bit.
    // The 16 elements lie one after another behind ptr().
    return std::memcmp(a.ptr(), b.ptr(), sizeof(double) * 16) == 0;
}

} // namespace

/** Nothing typed: OK, Enter and leaving any page give back the very matrix
 *  the dialog was opened on. */
TEST_F(MatrixDialogTest, UneditedPagesGiveBackTheSameBits)
{
    _dialog->Hide();
    // One field from each page in notebook order, so entry page - 1 belongs to that page.
    const std::vector<std::string> firstFields = {rawNames[6],         eulerRot[1], lookAt[4],
                                                  ortho[2],            frustum[4],  perspective[1]};
    for (const osg::Matrixd& start : preciseMatrices())
    {
        _dialog->setMatrix(start);
        _dialog->CallAfter([this] { click("ID_MATRIX_OK_BUTTON"); });
        EXPECT_EQ(_dialog->ShowModal(), wxID_OK);
        EXPECT_TRUE(sameBits(_dialog->getMatrix(), start)) << "OK on the raw page";

        // Set again so that the second half starts from the original and not from what the first
        // OK left.
        _dialog->setMatrix(start);
        _dialog->CallAfter([this, &firstFields] {
            // Enter goes to a field of page - 1, then the next page is selected. At 6 the
            // remainder is 0, which wraps round to the raw page, so the Perspective page is left
            // as well.
            for (int page = 1; page <= 6; ++page)
            {
                pressEnter(firstFields[page - 1]);
                notebook()->SetSelection(page % 6);
            }
            notebook()->SetSelection(3);
            click("ID_MATRIX_OK_BUTTON");
        });
        EXPECT_EQ(_dialog->ShowModal(), wxID_OK);
        EXPECT_TRUE(sameBits(_dialog->getMatrix(), start)) << "Enter and leaving every page, then OK on Ortho";
    }
}

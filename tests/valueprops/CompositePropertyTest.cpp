// Composite OSG value rows on a real property grid: what they show, what
// typed text and child edits do to the value, and how the value travels in
// variants.
#include "GridFixture.h"

#include "valueprops/OsgValueProperties.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Lists the shown text of each direct child in child order. Comparing whole vectors also catches a
// missing or extra child, which a check of single items would let pass.
std::vector<wxString> childTexts(const wxPGProperty* property)
{
    std::vector<wxString> texts;
    for (unsigned i = 0; i < property->GetChildCount(); ++i)
        texts.push_back(property->Item(i)->GetValueAsString());
    return texts;
}

// Reads the row's payload as osg::Vec3f. A failed read is reported but does not stop the test, so
// the result starts at -99 in each component, a number no test here uses, and the caller's
// comparison then fails as well.
osg::Vec3f vec3fOf(const wxPGProperty* property)
{
    osg::Vec3f value(-99.0f, -99.0f, -99.0f);
    EXPECT_TRUE(getOsgValue(property->GetValue(), value));
    return value;
}

/** Every modal dialog shown while it lives, answered at once with OK. */
class ModalBoxes : public wxModalDialogHook
{
public:
    // The hook works from construction to destruction, so an instance catches only the dialogs
    // opened within its scope.
    ModalBoxes() { Register(); }
    ~ModalBoxes() override { Unregister(); }

    std::vector<wxString> shown;

protected:
    // wxWidgets calls this before a modal dialog appears. A result other than wxID_NONE suppresses
    // the dialog and becomes what ShowModal returns, so a test that runs into a message box
    // records it instead of hanging.
    int Enter(wxDialog* dialog) override
    {
        // Only message dialogs carry a message text; for other dialogs the cast gives null and the
        // title is recorded.
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        shown.push_back(box ? box->GetMessage() : dialog->GetTitle());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

using CompositeTextTest = GridFixture;

// Joins are expected as "; " between the child texts, and each child text as the fewest digits
// that still read back as the same number. The two checks per case tie both views to the same
// value.
TEST_F(CompositeTextTest, ParentShowsChildTextsJoinedAndChildrenShowTheirShortestNumbers)
{
    struct Case
    {
        const char* what;
        // A factory and not a row, because the grid takes ownership of each row and the table must
        // not hold pointers to rows it does not own.
        std::function<wxPGProperty*()> make;
        wxString parent;
        std::vector<wxString> children;
    };
    // The numbers are picked to expose fixed formats: six decimals would turn 0.0000001 into 0 and
    // cut 0.70710678 to 0.707107. The quaternion row gets no value and must show the identity
    // rotation, so its last component is 1 and not 0.
    const std::vector<Case> cases = {
        {"three floats", [] { return new wxOsgVec3fPropertyClass("v", "v", osg::Vec3f(1.0f, 2.5f, -3.0f)); },
         "1; 2.5; -3", {"1", "2.5", "-3"}},
        {"quaternion without value", [] { return new wxOsgQuatPropertyClass("q"); }, "0; 0; 0; 1",
         {"0", "0", "0", "1"}},
        {"identity matrix", [] { return new wxOsgMatrixdPropertyClass("m", "m", osg::Matrixd::identity()); },
         "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1",
         {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1"}},
        {"tiny numbers", [] { return new wxOsgVec2dPropertyClass("t", "t", osg::Vec2d(0.0000001, -0.0000001)); },
         "1e-07; -1e-07", {"1e-07", "-1e-07"}},
        {"more than six decimals", [] { return new wxOsgVec2dPropertyClass("s", "s", osg::Vec2d(0.70710678, 1234.5)); },
         "0.70710678; 1234.5", {"0.70710678", "1234.5"}},
        {"unsigned bytes", [] { return new wxOsgVec4ubPropertyClass("c", "c", osg::Vec4ub(255, 0, 128, 1)); },
         "255; 0; 128; 1", {"255", "0", "128", "1"}},
        {"plane coefficients", [] { return new wxOsgPlanePropertyClass("p", "p", osg::Plane(0.0, 0.0, 1.0, -2.0)); },
         "0; 0; 1; -2", {"0", "0", "1", "-2"}},
    };
    for (const Case& c : cases)
    {
        // The rows stay in the grid until TearDown, which works because each case uses a different
        // name.
        wxPGProperty* property = append(c.make());
        EXPECT_EQ(shownText(property), c.parent) << c.what;
        EXPECT_EQ(childTexts(property), c.children) << c.what;
    }
}

// Asks with wxPG_FULL_VALUE, the form the editor is filled with. It must not fall back to a longer
// or rounded number, or opening and leaving the editor could alter the value.
TEST_F(CompositeTextTest, FullValueOfAChildIsItsShownText)
{
    wxPGProperty* property = append(new wxOsgVec2dPropertyClass("v", "v", osg::Vec2d(2.5, 0.0000001)));
    EXPECT_EQ(property->Item(0)->GetValueAsString(wxPG_FULL_VALUE), "2.5");
    EXPECT_EQ(property->Item(1)->GetValueAsString(wxPG_FULL_VALUE), "1e-07");
}

// Sets the value from code on a row that is already in the grid. Children are rows of their own
// with their own values, so setOsgValue has to push each component down as well as renew the
// joined text.
TEST_F(CompositeTextTest, SettingAValueRefreshesChildrenAndText)
{
    auto* property = append(new wxOsgVec4ubPropertyClass("colour"));
    EXPECT_EQ(shownText(property), "0; 0; 0; 0");
    property->setOsgValue(osg::Vec4ub(255, 0, 128, 1));
    EXPECT_EQ(shownText(property), "255; 0; 128; 1");
    EXPECT_EQ(childTexts(property), (std::vector<wxString>{"255", "0", "128", "1"}));

    auto* matrix = append(new wxOsgMatrixPropertyClass("m"));
    // OSG keeps a translation in the last matrix row, and children run row by row, so element
    // [3][0] is child 3 * 4 + 0 = 12 and the offsets 1, 2, 3 land in children 12 to 14.
    matrix->setOsgValue(osg::Matrixd::translate(1.0, 2.0, 3.0));
    EXPECT_EQ(matrix->Item(12)->GetValueAsString(), "1");
    EXPECT_EQ(matrix->Item(13)->GetValueAsString(), "2");
    EXPECT_EQ(matrix->Item(14)->GetValueAsString(), "3");
}

using ParentTextEntryTest = GridFixture;

// Typed row text is split at semicolons and the n-th piece goes to the n-th child. Missing or
// empty pieces keep the old component, surplus pieces are dropped and blanks around a piece do not
// count. From 1, 2, 3 the text "4;;6" gives 4, 2, 6.
TEST_F(ParentTextEntryTest, PiecesGoToChildrenInOrder)
{
    struct Case
    {
        wxString typed;
        osg::Vec3f expected;
    };
    const Case cases[] = {
        {"4; 5", osg::Vec3f(4.0f, 5.0f, 3.0f)},        // Z keeps its value
        {"4; 5; 6; 7", osg::Vec3f(4.0f, 5.0f, 6.0f)},  // the 7 has no child
        {"  4 ;5;   6  ", osg::Vec3f(4.0f, 5.0f, 6.0f)},
        {"4;;6", osg::Vec3f(4.0f, 2.0f, 6.0f)},        // an empty piece keeps Y
    };
    for (const Case& c : cases)
    {
        auto* property = append(new wxOsgVec3fPropertyClass("v", wxPG_LABEL, osg::Vec3f(1.0f, 2.0f, 3.0f)));
        // The change log grows through the whole test, so it is emptied before each entry for the
        // count of one to mean this entry.
        forgetChanges();
        enterText(property, c.typed);
        EXPECT_EQ(vec3fOf(property), c.expected) << c.typed;
        // Fatal, because the next lines index the first log entry. One notification is expected
        // even when several components change.
        ASSERT_EQ(_changed.size(), 1u) << c.typed;
        EXPECT_EQ(_changed[0], property) << "a change reaches the grid as one of the whole row";
        // Checks the value logged inside the change handler, not the one the row has now, so
        // listeners are shown to see the finished value and no half-applied one.
        osg::Vec3f reported;
        ASSERT_TRUE(getOsgValue(_changedValues[0], reported));
        EXPECT_EQ(reported, c.expected) << c.typed;
        // Each case names its row "v", so the old row goes first. The pointer left in the change
        // log is not used again, since the next pass clears the log.
        _grid->DeleteProperty(property);
    }
}

// The same entry through simulated keys, which also pass the editor's key handling. typeOnKeyboard
// returns true only when a change was reported, so the assertions cover the notification too.
TEST_F(ParentTextEntryTest, TypedOnTheKeyboard)
{
    auto* property = append(new wxOsgVec3fPropertyClass("v", "v", osg::Vec3f(1.0f, 2.0f, 3.0f)));
    ASSERT_TRUE(typeOnKeyboard(property, "4; 5"));
    EXPECT_EQ(vec3fOf(property), osg::Vec3f(4.0f, 5.0f, 3.0f));

    auto* colour = append(new wxOsgVec4ubPropertyClass("c"));
    // The child's editor must be on screen, as typeOnKeyboard moves the pointer over it before
    // typing.
    _grid->Expand(colour);
    ASSERT_TRUE(typeOnKeyboard(colour->Item(0), "300"));
    // An unsigned byte wraps: 300 - 256 = 44. The joined row text shows the stored number and not
    // the typed one.
    EXPECT_EQ(shownText(colour), "44; 0; 0; 0");
}

// A bad piece is treated like an empty one for the value, so Y stays 2 while X and Z become 4 and
// 6. The status bar names the piece, and the two good pieces still arrive as a single change.
TEST_F(ParentTextEntryTest, NonNumericPieceIsReportedAndTheOthersStillApply)
{
    auto* property = append(new wxOsgVec3fPropertyClass("v", "v", osg::Vec3f(1.0f, 2.0f, 3.0f)));
    enterText(property, "4; abc; 6");
    EXPECT_EQ(vec3fOf(property), osg::Vec3f(4.0f, 2.0f, 6.0f));
    EXPECT_EQ(shownText(property), "4; 2; 6");
    EXPECT_TRUE(statusText().Contains("\"abc\" is not a floating-point number")) << statusText();
    EXPECT_EQ(_changed.size(), 1u);
}

// The typed text equals what the row shows. Entering it must not notify, or merely confirming the
// editor would count as an edit.
TEST_F(ParentTextEntryTest, SameNumbersAgainChangeNothing)
{
    auto* property = append(new wxOsgVec3fPropertyClass("v", "v", osg::Vec3f(1.0f, 2.5f, -3.0f)));
    enterText(property, "1; 2.5; -3");
    EXPECT_TRUE(_changed.empty());
}

TEST_F(ParentTextEntryTest, MatrixTakesSixteenPieces)
{
    auto* property = append(new wxOsgMatrixfPropertyClass("m"));
    enterText(property, "2; 0; 0; 0; 0; 2; 0; 0; 0; 0; 2; 0; 7; 8; 9; 1");
    // The Matrixf row is read as osg::Matrixd, because that is the type its payload stores.
    osg::Matrixd value;
    ASSERT_TRUE(getOsgValue(property->GetValue(), value));
    // OSG multiplies row vectors from the left, so the scale acts first and the offsets stay 7, 8,
    // 9. The reverse product would double them to 14, 16, 18.
    EXPECT_EQ(value, osg::Matrixd::scale(2.0, 2.0, 2.0) * osg::Matrixd::translate(7.0, 8.0, 9.0));
}

using OwnTextTest = GridFixture;

namespace {

/** The bytes of the value a row holds, as its payload stores it. */
template <class T>
std::string bytesOf(const wxPGProperty* property)
{
    // Raw bytes are compared instead of values because == would take -0 for 0 and would never find
    // a NaN equal to itself. T has to be the type the payload stores, not merely one with the same
    // components.
    T value;
    if (!getOsgValue(property->GetValue(), value))
        return "no payload";
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// One row with the texts it must show. The child index picks the component that is edited, and
// both texts serve twice: as the expected display and as the input typed back. The bytes function
// must be the bytesOf instance for the row's stored type.
struct OwnTextCase
{
    const char* what;
    std::function<wxPGProperty*()> make;
    std::function<std::string(const wxPGProperty*)> bytes;
    unsigned child;
    wxString childText;
    wxString parentText;
};

} // namespace

// Confirming a shown text, first in one child and then in the whole row, must neither notify nor
// alter a single bit. This is not automatic for floats: 0.8f widened to double is
// 0.800000011920929, so comparing "0.8" as a double with the stored float would find a difference.
TEST_F(OwnTextTest, EnteringTheShownTextChangesNothing)
{
    // Covers texts that are easy to lose on the way back. Floats near 123456.789 lie 0.0078125
    // apart, so "123456.79" identifies the stored one. The sum 0.1 + 0.2 needs all seventeen
    // digits, as "0.3" is another double. Signed zero, infinities and NaN must be accepted as
    // numbers when typed.
    const std::vector<OwnTextCase> cases = {
        {"float 0.8", [] { return new wxOsgVec4fPropertyClass("c", "c", osg::Vec4f(0.8f, 0.8f, 0.8f, 1.0f)); },
         bytesOf<osg::Vec4f>, 0, "0.8", "0.8; 0.8; 0.8; 1"},
        {"float colour of many digits",
         [] { return new wxOsgVec4PropertyClass("c", "c", osg::Vec4f(0.00714286f, 0.00169011f, 0.0f, 1.0f)); },
         bytesOf<osg::Vec4f>, 1, "0.00169011", "0.00714286; 0.00169011; 0; 1"},
        {"float of a large coordinate",
         [] { return new wxOsgVec3fPropertyClass("p", "p", osg::Vec3f(123456.789f, 1e20f, -0.0f)); },
         bytesOf<osg::Vec3f>, 0, "123456.79", "123456.79; 1e+20; -0"},
        {"float 1e20", [] { return new wxOsgVec3fPropertyClass("p", "p", osg::Vec3f(123456.789f, 1e20f, -0.0f)); },
         bytesOf<osg::Vec3f>, 1, "1e+20", "123456.79; 1e+20; -0"},
        {"float -0", [] { return new wxOsgVec3fPropertyClass("p", "p", osg::Vec3f(123456.789f, 1e20f, -0.0f)); },
         bytesOf<osg::Vec3f>, 2, "-0", "123456.79; 1e+20; -0"},
        {"float 1e-07 in a bounding sphere",
         [] {
             return new wxOsgBoundingSpherePropertyClass("s", "s", osg::BoundingSphere(osg::Vec3f(1e-07f, 0, 0), 2.5f));
         },
         bytesOf<osg::BoundingSphere>, 0, "1e-07", "1e-07; 0; 0; 2.5"},
        {"float of a particle range",
         [] { return new wxOsgParticleRangefPropertyClass("r", "r", osgParticle::range<float>(0.1f, 0.7f)); },
         bytesOf<osgParticle::range<float>>, 1, "0.7", "0.1; 0.7"},
        {"matrix element near zero",
         [] {
             // Child 5 is element [1][1], as 1 * 4 + 1 = 5. With six fixed decimals it would show
             // 0, and confirming that text would overwrite 3.42285e-08.
             return new wxOsgMatrixdPropertyClass(
                 "m", "m", osg::Matrixd(1, 0, 0, 0, 0, 3.42285e-08, -1, 0, 0, 1, 3.42285e-08, 0, 0, 0, 0, 1));
         },
         bytesOf<osg::Matrixd>, 5, "3.42285e-08",
         "1; 0; 0; 0; 0; 3.42285e-08; -1; 0; 0; 1; 3.42285e-08; 0; 0; 0; 0; 1"},
        {"double of thirteen digits",
         [] { return new wxOsgVec2dPropertyClass("d", "d", osg::Vec2d(0.1234567890123, 1.0 / 3.0)); },
         bytesOf<osg::Vec2d>, 0, "0.1234567890123", "0.1234567890123; 0.3333333333333333"},
        {"double of seventeen digits",
         [] { return new wxOsgVec2dPropertyClass("d", "d", osg::Vec2d(0.1234567890123, 0.1 + 0.2)); },
         bytesOf<osg::Vec2d>, 1, "0.30000000000000004", "0.1234567890123; 0.30000000000000004"},
        {"double quaternion 1e-07",
         [] { return new wxOsgQuatPropertyClass("q", "q", osg::Quat(1e-07, -0.0, 1e20, 1.0)); },
         bytesOf<osg::Quat>, 0, "1e-07", "1e-07; -0; 1e+20; 1"},
        {"infinities",
         [] {
             return new wxOsgVec2fPropertyClass("i", "i", osg::Vec2f(std::numeric_limits<float>::infinity(),
                                                                     -std::numeric_limits<float>::infinity()));
         },
         bytesOf<osg::Vec2f>, 1, "-inf", "inf; -inf"},
        {"not a number",
         [] { return new wxOsgVec2dPropertyClass("n", "n", osg::Vec2d(std::numeric_limits<double>::quiet_NaN(), 1)); },
         bytesOf<osg::Vec2d>, 0, "nan", "nan; 1"},
        {"unsigned bytes", [] { return new wxOsgVec4ubPropertyClass("u", "u", osg::Vec4ub(255, 0, 128, 7)); },
         bytesOf<osg::Vec4ub>, 3, "7", "255; 0; 128; 7"},
    };
    for (const OwnTextCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxPGProperty* property = append(c.make());
        // Opens the row so that its child can be selected and edited like any visible row.
        _grid->Expand(property);
        wxPGProperty* child = property->Item(c.child);
        EXPECT_EQ(shownText(child), c.childText);
        EXPECT_EQ(child->GetValueAsString(wxPG_FULL_VALUE), c.childText) << "the editor's text";
        EXPECT_EQ(shownText(property), c.parentText);
        // Taken once before both entries, so the second check also catches a drift that builds up
        // over the two.
        const std::string before = c.bytes(property);
        forgetChanges();

        enterText(child, c.childText);
        EXPECT_TRUE(_changed.empty()) << "the child's own text";
        EXPECT_EQ(c.bytes(property), before) << "the child's own text";
        enterText(property, c.parentText);
        EXPECT_TRUE(_changed.empty()) << "the row's own text";
        EXPECT_EQ(c.bytes(property), before) << "the row's own text";
        // Several cases share a name such as "p" or "d", so the row is removed before the next one
        // is appended.
        _grid->DeleteProperty(property);
    }
}

// Types the same text into a float row and a double row. Each must keep the nearest number its own
// component type can hold and show that number: the float row turns 0.1234567890123 into
// 0.12345679 while the double row keeps all thirteen digits.
TEST_F(OwnTextTest, AnotherNumberIsTakenAtTheComponentsPrecision)
{
    struct Case
    {
        const char* typed;
        float storedFloat;
        wxString shownFloat;
        double storedDouble;
    };
    const std::vector<Case> cases = {
        // a float row keeps what the float keeps and shows that
        {"0.1234567890123", 0.12345679f, "0.12345679", 0.1234567890123},
        // the next float above 0.8f: a change, though six decimals read both as 0.8
        {"0.80000007", std::nextafter(0.8f, 1.0f), "0.8000001", 0.80000007},
        {"-0", -0.0f, "-0", -0.0},
        {"1e-07", 1e-07f, "1e-07", 1e-07},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        auto* floats = append(new wxOsgVec3fPropertyClass("f", "f", osg::Vec3f(0.8f, 0.0f, 0.0f)));
        // Both rows start at 0.8 in X, so every typed number in the table differs from the stored
        // one and must be reported.
        auto* doubles = append(new wxOsgVec3dPropertyClass("d", "d", osg::Vec3d(0.8, 0.0, 0.0)));
        forgetChanges();
        enterText(floats->Item(0), c.typed);
        enterText(doubles->Item(0), c.typed);
        // One change from each row. A text wrongly taken as equal at either precision leaves the
        // count short.
        ASSERT_EQ(_changed.size(), 2u);
        osg::Vec3f f = vec3fOf(floats);
        osg::Vec3d d;
        ASSERT_TRUE(getOsgValue(doubles->GetValue(), d));
        // Compares bits, because -0.0f == 0.0f holds and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&f[0], &c.storedFloat, sizeof(float)), 0) << f[0];
        EXPECT_EQ(std::memcmp(&d[0], &c.storedDouble, sizeof(double)), 0) << d[0];
        EXPECT_EQ(shownText(floats->Item(0)), c.shownFloat);
        // Each typed text is already the shortest form of its double, so the double row has to
        // show it unchanged.
        EXPECT_EQ(shownText(doubles->Item(0)), c.typed);
        _grid->DeleteProperty(floats);
        _grid->DeleteProperty(doubles);
    }
}

using ChildEntryTest = GridFixture;

TEST_F(ChildEntryTest, IntegerComponentsTruncateAndWrap)
{
    struct Case
    {
        const char* what;
        std::function<wxPGProperty*()> make;
        wxString typed;
        // A double holds each stored component of the table exactly, including 0.1f after
        // widening, so one exact comparison serves them all.
        double stored;
    };
    const std::vector<Case> cases = {
        {"Vec4ub 300", [] { return new wxOsgVec4ubPropertyClass("c"); }, "300", 44},
        {"Vec4ub -1", [] { return new wxOsgVec4ubPropertyClass("c"); }, "-1", 255},
        {"Vec4ub 2.9", [] { return new wxOsgVec4ubPropertyClass("c"); }, "2.9", 2},
        {"Vec4ub 256", [] { return new wxOsgVec4ubPropertyClass("c"); }, "256", 0},
        {"Vec4b -2.7", [] { return new wxOsgVec4bPropertyClass("b"); }, "-2.7", -2},
        {"Vec2b 128", [] { return new wxOsgVec2bPropertyClass("b"); }, "128", -128},
        {"Vec2s 40000", [] { return new wxOsgVec2sPropertyClass("s"); }, "40000", -25536},
        {"Vec3s -40000", [] { return new wxOsgVec3sPropertyClass("s"); }, "-40000", 25536},
        {"Vec3f 0.1", [] { return new wxOsgVec3fPropertyClass("f"); }, "0.1", static_cast<double>(0.1f)},
        {"Vec3d 0.1", [] { return new wxOsgVec3dPropertyClass("d"); }, "0.1", 0.1},
    };
    for (const Case& c : cases)
    {
        wxPGProperty* property = append(c.make());
        forgetChanges();
        enterText(property->Item(0), c.typed);
        ASSERT_EQ(_changed.size(), 1u) << c.what;
        EXPECT_EQ(_changed[0], property) << c.what << ": the change is the whole row's";
        // The child must be set back to the component after conversion. If it kept the typed 300
        // while the payload held 44, the two would disagree.
        EXPECT_EQ(property->Item(0)->GetValue().GetDouble(), c.stored) << c.what << ": the child shows what is stored";
        wxVariant value = property->GetValue();
        osg::Vec4ub ub;
        osg::Vec4b b;
        osg::Vec2b b2;
        osg::Vec2s s2;
        osg::Vec3s s3;
        osg::Vec3f f3;
        osg::Vec3d d3;
        // getOsgValue succeeds only for the type a payload stores, so the chain finds the one
        // matching probe and takes its first component. A case with another stored type needs its
        // own probe here; without one the result is NaN, which equals nothing, and the check
        // fails.
        double first = getOsgValue(value, ub)   ? ub[0]
                       : getOsgValue(value, b)  ? b[0]
                       : getOsgValue(value, b2) ? b2[0]
                       : getOsgValue(value, s2) ? s2[0]
                       : getOsgValue(value, s3) ? s3[0]
                       : getOsgValue(value, f3) ? f3[0]
                       : getOsgValue(value, d3) ? d3[0]
                                                : std::nan("");
        EXPECT_EQ(first, c.stored) << c.what;
        _grid->DeleteProperty(property);
    }
}

// Text that is not wholly a number must leave the value alone, raise no change and put one message
// in the status bar. The message quotes the text without its outer blanks, so " 7 q " is reported
// as "7 q". An empty text is refused here, unlike an empty piece in the row's text, which keeps
// the component quietly.
TEST_F(ChildEntryTest, EveryBadNumberIsToldInTheStatusBarNeverInABox)
{
    // a text pasted into a number row skips the keys' filter: letters and
    // all reach the row when it is entered
    struct Case
    {
        wxString pasted;
        wxString status;
    };
    const std::vector<Case> cases = {
        {"1a", "\"1a\" is not a floating-point number."},
        {"x", "\"x\" is not a floating-point number."},
        {"2.5.1", "\"2.5.1\" is not a floating-point number."},
        {"--1", "\"--1\" is not a floating-point number."},
        {"1e", "\"1e\" is not a floating-point number."},
        {" 7 q ", "\"7 q\" is not a floating-point number."},
        {"", "\"\" is not a floating-point number."},
    };
    for (const Case& c : cases)
    {
        auto* property = append(new wxOsgVec3fPropertyClass("v", wxPG_LABEL, osg::Vec3f(1.0f, 2.0f, 3.0f)));
        forgetChanges();
        // Clears the message of the previous case, so the text read below can only come from this
        // entry.
        _frame->SetStatusText(wxString());
        // Made anew in each pass, so its list starts empty and holds only the dialogs of this
        // entry.
        ModalBoxes boxes;
        enterText(property->Item(1), c.pasted);
        EXPECT_TRUE(boxes.shown.empty()) << "\"" << c.pasted << "\": " << (boxes.shown.empty() ? "" : boxes.shown[0]);
        EXPECT_EQ(statusText(), c.status) << "\"" << c.pasted << "\"";
        EXPECT_EQ(vec3fOf(property), osg::Vec3f(1.0f, 2.0f, 3.0f)) << "\"" << c.pasted << "\"";
        EXPECT_TRUE(_changed.empty()) << "\"" << c.pasted << "\"";
        _grid->DeleteProperty(property);
    }
}

// The counterpart to pasted text: letters typed as keys are filtered one by one and never reach
// the editor. Of "4x5" the keys 4 and 5 remain, which gives 45 and no error to report.
TEST_F(ChildEntryTest, KeysOfLettersStayOutOfANumberRow)
{
    auto* property = append(new wxOsgVec3fPropertyClass("v", "v", osg::Vec3f(1.0f, 2.0f, 3.0f)));
    _grid->Expand(property);
    ModalBoxes boxes;
    ASSERT_TRUE(typeOnKeyboard(property->Item(0), "4x5"));
    EXPECT_EQ(vec3fOf(property), osg::Vec3f(45.0f, 2.0f, 3.0f));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ChildEntryTest, MatrixChildSetsItsElement)
{
    auto* property = append(new wxOsgMatrixPropertyClass("m"));
    // A row made without value holds the identity, and child 13 is 3 * 4 + 1, the Y offset, so
    // setting it to 5 yields a pure translation.
    enterText(property->Item(13), "5");  // [3][1]
    osg::Matrixd value;
    ASSERT_TRUE(getOsgValue(property->GetValue(), value));
    EXPECT_EQ(value, osg::Matrixd::translate(0.0, 5.0, 0.0));
}

// Variant equality decides whether a value counts as changed, so it must allow no tolerance. It
// also takes the kind into account: OsgVec3 and OsgVec3d both store osg::Vec3d, yet equal numbers
// in the two kinds are not equal variants.
TEST(OsgValueVariant, EqualOnlyWhenEveryComponentIsExactlyEqual)
{
    const osg::Vec3d base(1.0, 2.0, 3.0);
    // The nearest double above 2.0, the smallest difference Y can have.
    const osg::Vec3d lastBit(1.0, std::nextafter(2.0, 3.0), 3.0);
    EXPECT_TRUE(wxOsgVec3PropertyClass::makeVariant(base) == wxOsgVec3PropertyClass::makeVariant(base));
    EXPECT_FALSE(wxOsgVec3PropertyClass::makeVariant(base) == wxOsgVec3PropertyClass::makeVariant(lastBit));
    EXPECT_FALSE(wxOsgVec3PropertyClass::makeVariant(base) == wxOsgVec3dPropertyClass::makeVariant(base))
        << "another kind, though it stores the same type";

    osg::Matrixd other;
    // The smallest positive double in place of a zero of the identity matrix. A comparison with
    // any epsilon would miss it.
    other(2, 3) = std::nextafter(0.0, 1.0);
    EXPECT_TRUE(wxOsgMatrixPropertyClass::makeVariant(osg::Matrixd()) ==
                wxOsgMatrixPropertyClass::makeVariant(osg::Matrixd()));
    EXPECT_FALSE(wxOsgMatrixPropertyClass::makeVariant(osg::Matrixd()) ==
                 wxOsgMatrixPropertyClass::makeVariant(other));

    osg::Plane plane(0.0, 0.0, 1.0, 2.0);
    osg::Plane moved = plane;
    moved[3] = 2.5;
    EXPECT_TRUE(wxOsgPlanePropertyClass::makeVariant(plane) == wxOsgPlanePropertyClass::makeVariant(plane));
    EXPECT_FALSE(wxOsgPlanePropertyClass::makeVariant(plane) == wxOsgPlanePropertyClass::makeVariant(moved));

    // The other variant holds no OSG payload at all, and the comparison has to answer false for it
    // as well.
    EXPECT_FALSE(wxOsgVec3PropertyClass::makeVariant(base) == wxVariant(1.0)) << "a plain number";
}

// The variant's type name is the kind, while reading goes by the C++ type in the payload. The
// Vec3b kind stores osg::Vec3d, so it is read as that.
TEST(OsgValueVariant, ValueComesBackOutByItsStoredType)
{
    wxVariant variant = wxOsgVec3bPropertyClass::makeVariant(osg::Vec3d(1.0, 2.0, 3.0), "pos");
    EXPECT_EQ(variant.GetType(), "OsgVec3b");
    EXPECT_EQ(variant.GetName(), "pos");
    osg::Vec3d value;
    EXPECT_TRUE(getOsgValue(variant, value));
    EXPECT_EQ(value, osg::Vec3d(1.0, 2.0, 3.0));
    // Sevens differ from the payload's 1, 2, 3, so a refused read that still wrote to its output
    // would be noticed.
    osg::Vec3f wrongType(7.0f, 7.0f, 7.0f);
    EXPECT_FALSE(getOsgValue(variant, wrongType));
    EXPECT_EQ(wrongType, osg::Vec3f(7.0f, 7.0f, 7.0f)) << "left alone";
    EXPECT_FALSE(getOsgValue(wxVariant(2.0), value));
}

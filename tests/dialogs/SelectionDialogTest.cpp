// The Selection Setting dialog on the real frame: picking on and off with
// real clicks in the view, and the highlight as the view draws it.
#include "FrameDialogFixture.h"

#include "dialogs/wxZelSelectionDialog.h"

#include <osg/PolygonMode>
#include <zel/SelectionManager.h>

#include <wx/button.h>

using namespace swtest;

namespace {

/** Pixels of the highlight's emission colour (yellow). */
size_t highlighted(const XImage& image)
{
    size_t count = 0;
    // The bound is written as i + 2 < size, so an incomplete last triple is skipped and an empty
    // image gives 0 without the unsigned index wrapping.
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        if (image.rgb[i] > 200 && image.rgb[i + 1] > 200 && image.rgb[i + 2] < 90)
            ++count;
    return count;
}

/** Highlight pixels of `image` where `plain` shows the background. */
size_t outside(const XImage& plain, const XImage& image)
{
    // The pixel near the corner stands for the background, so the model must not reach that far in
    // `plain`.
    const unsigned char* corner = plain.at(1, 1);
    size_t count = 0;
    // One index walks both pictures, so they must have the same size. A pixel is background when
    // its three channel differences add up to less than 12: against a corner of (50, 50, 100),
    // (54, 53, 98) differs by 9 and counts, while (60, 50, 100) differs by 10 and counts too, but
    // (60, 53, 100) gives 13 and does not.
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        if (std::abs(plain.rgb[i] - corner[0]) + std::abs(plain.rgb[i + 1] - corner[1]) +
                    std::abs(plain.rgb[i + 2] - corner[2]) <
                12 &&
            image.rgb[i] > 200 && image.rgb[i + 1] > 200 && image.rgb[i + 2] < 90)
            ++count;
    return count;
}

class SelectionDialogTest : public FrameDialogFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be up first, because dialog() and show() below come from it. A
        // failed ASSERT in here makes googletest skip the test body, so the tests can use _dialog
        // without checking it.
        FrameDialogFixture::SetUp();
        _dialog = dialog<wxZelSelectionDialog>();
        ASSERT_NE(_dialog, nullptr);
        _manager = zel::SelectionManager::instance();
        show(Scenewright::ID_WINDOW_SELECTION, _dialog);
    }

    template <class T>
    T* control(const char* name)
    {
        // The qualified name is needed: this one-argument template hides the base's control(), and
        // an unqualified call would not find the two-argument one.
        return FrameDialogFixture::control<T>(_dialog, name);
    }

    zel::SelectionDecorator* decorator() { return _manager->getSelectionDecorator(); }

    /** A real click in the middle of the view, where the cow stands. */
    void clickTheCow()
    {
        // With --window the coordinates count from the view's own top left corner, so the place of
        // the frame on the screen does not matter. The short sleep separates the move from the
        // press.
        OwnWindows::xdotool("mousemove --window " + std::to_string(viewerWindow().id) + " 320 240 sleep 0.1 click 1");
        // The click arrives through the X server, so events must be pumped before a caller can see
        // what it picked.
        FrameFixture::pump(300);
    }

    wxZelSelectionDialog* _dialog = nullptr;
    zel::SelectionManager* _manager = nullptr;
};

} // namespace

TEST_F(SelectionDialogTest, FillAndLineHighlightTheCowDifferently)
{
    EXPECT_EQ(_dialog->GetTitle(), "Selection Setting");
    EXPECT_EQ(control<wxComboBox>("ID_SELECTION_POLYMODE_COMBO")->GetValue(), "Line") << "the decorator's own mode";
    // This picture must come before the click: it is the reference without highlight for every
    // comparison below.
    XImage plain = picture();
    size_t cow = modelPixels(plain);
    clickTheCow();
    ASSERT_NE(_manager->getSelected(), nullptr) << "the click picked the cow";

    choose(control<wxComboBox>("ID_SELECTION_POLYMODE_COMBO"), "Fill");
    EXPECT_EQ(decorator()->getPolygonMode(), static_cast<unsigned int>(GL_FILL));
    XImage filled = picture();
    choose(control<wxComboBox>("ID_SELECTION_POLYMODE_COMBO"), "Line");
    EXPECT_EQ(decorator()->getPolygonMode(), static_cast<unsigned int>(GL_LINE));
    XImage lines = picture();
    choose(control<wxComboBox>("ID_SELECTION_POLYMODE_COMBO"), "Point");
    EXPECT_EQ(decorator()->getPolygonMode(), static_cast<unsigned int>(GL_POINT));
    XImage points = picture();
    // The product is taken before the division, which keeps the integer arithmetic close: 1005 cow
    // pixels ask for more than 904, whereas 9 / 10 first would give 0.
    EXPECT_GT(highlighted(filled), cow * 9 / 10) << "filled faces cover the cow";
    EXPECT_LT(outside(plain, filled), 200u) << "and stay inside its outline";
    EXPECT_GT(outside(plain, lines), 1000u) << "lines two pixels wide reach past the outline";
    EXPECT_LT(highlighted(points), highlighted(filled) / 2) << "points leave most of the cow as it is";

    // "Enable" off leaves the cow selected but drawn as it is
    OwnWindows::click(control<wxCheckBox>("ID_SELECTION_HIGHLIGHT_CHECKBOX"));
    EXPECT_FALSE(decorator()->getEnable());
    // A small allowance instead of 0 lets a few pixels differ between two renderings.
    EXPECT_LT(differing(plain, picture()), 100u);
    OwnWindows::click(control<wxCheckBox>("ID_SELECTION_HIGHLIGHT_CHECKBOX"));
    EXPECT_TRUE(decorator()->getEnable());
}

TEST_F(SelectionDialogTest, SelectableOffStopsPicksInTheView)
{
    OwnWindows::click(control<wxCheckBox>("ID_SELECTION_SELECT_CHECKBOX"));
    ASSERT_FALSE(_manager->getSelectable()) << "a click clears Selectable";
    clickTheCow();
    EXPECT_EQ(_manager->getSelected(), nullptr);
    EXPECT_EQ(frame()->getCurrentObject(), nullptr) << "the pick reached nobody";
    EXPECT_LT(highlighted(picture()), 100u);

    // The same click at the same place now has to pick, which shows that the null selection above
    // came from the switch and not from a click that missed.
    OwnWindows::click(control<wxCheckBox>("ID_SELECTION_SELECT_CHECKBOX"));
    ASSERT_TRUE(_manager->getSelectable());
    clickTheCow();
    EXPECT_NE(_manager->getSelected(), nullptr);
}

TEST_F(SelectionDialogTest, FieldsWriteOnEnterOnlyAndTheColourComesWithFullAlpha)
{
    OwnWindows::type(control<wxTextCtrl>("ID_SELECTION_LINEWIDTH_TEXTCTRL"), "1.5");
    EXPECT_FLOAT_EQ(decorator()->getLineWidth(), 1.5f);
    // The third argument false leaves out the Enter, so the text stands in the field while the
    // decorator keeps 1.5.
    OwnWindows::type(control<wxTextCtrl>("ID_SELECTION_LINEWIDTH_TEXTCTRL"), "4", false);
    ASSERT_TRUE(FrameFixture::settle());
    EXPECT_FLOAT_EQ(decorator()->getLineWidth(), 1.5f) << "typing without Enter changes nothing";

    OwnWindows::type(control<wxTextCtrl>("ID_SELECTION_OFFSETFACTOR_TEXTCTRL"), "-2.5");
    EXPECT_FLOAT_EQ(decorator()->getOffsetFactor(), -2.5f);
    OwnWindows::type(control<wxTextCtrl>("ID_SELECTION_OFFSETUNITS_TEXTCTRL"), "abc");
    EXPECT_FLOAT_EQ(decorator()->getOffsetUnits(), 0.0f) << "no number reads 0";
    // The field is written back too: "abc" gives way to the value that was really stored.
    EXPECT_EQ(control<wxTextCtrl>("ID_SELECTION_OFFSETUNITS_TEXTCTRL")->GetValue(), "0");

    OwnWindows::click(control<wxCheckBox>("ID_SELECTION_TEXTURING_CHECKBOX"));
    EXPECT_EQ(decorator()->getTexturing(), control<wxCheckBox>("ID_SELECTION_TEXTURING_CHECKBOX")->GetValue());
    // The old value is kept because the check below expects its opposite, whichever state the
    // decorator started in.
    bool lighting = decorator()->getLighting();
    OwnWindows::click(control<wxCheckBox>("ID_SELECTION_LIGHTING_CHECKBOX"));
    EXPECT_EQ(decorator()->getLighting(), !lighting);

    // An alpha of 0.25 is set on purpose: it must survive the cancelled dialog, and the accepted
    // colour must replace it with 1.
    decorator()->setEmissionColor(osg::Vec4(1.0f, 1.0f, 0.0f, 0.25f));
    wxButton* colour = control<wxButton>("ID_SELECTION_EMISSIONCOLOR_BUTTON");
    // wxTEST_DIALOG runs the click while a modal hook answers the colour dialog, so nothing waits
    // for a user.
    wxTEST_DIALOG(OwnWindows::click(colour), ChooseColour::cancel());
    EXPECT_EQ(decorator()->getEmissionColor(), osg::Vec4(1.0f, 1.0f, 0.0f, 0.25f)) << "cancelled: nothing written";
    wxTEST_DIALOG(OwnWindows::click(colour), ChooseColour(wxColour(0, 255, 0)));
    EXPECT_EQ(decorator()->getEmissionColor(), osg::Vec4(0.0f, 1.0f, 0.0f, 1.0f));

    // the dialog shown again reads the decorator's values
    decorator()->setLineWidth(3.0f);
    // Both values are set on the decorator behind the dialog's back, so the controls can learn
    // them through reload() alone.
    decorator()->setPolygonMode(GL_POINT);
    _dialog->reload();
    EXPECT_EQ(control<wxTextCtrl>("ID_SELECTION_LINEWIDTH_TEXTCTRL")->GetValue(), "3");
    EXPECT_EQ(control<wxComboBox>("ID_SELECTION_POLYMODE_COMBO")->GetValue(), "Point");
}

// The Post Effects dialog on the real frame: the fader tints the picture and
// the motion blur leaves a trail, as the view draws them.
#include "FrameDialogFixture.h"
#include "support/NoDialog.h"

#include "dialogs/wxZelPostFXDialog.h"

#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ViewManager.h>

#include <wx/button.h>

using namespace swtest;

namespace {

class PostFXDialogTest : public FrameDialogFixture
{
protected:
    void SetUp() override
    {
        FrameDialogFixture::SetUp();
        _dialog = dialog<wxZelPostFXDialog>();
        ASSERT_NE(_dialog, nullptr);
        zel::PostFXManager* manager = zel::PostFXManager::instance();
        // the dialog edits the last of each kind
        for (unsigned int i = 0; i < manager->getNumEffects(); ++i)
        {
            // There is no break after a match, so a later effect of the same kind replaces an
            // earlier one and the loop ends with the last of each.
            if (zel::FaderEffect* fader = dynamic_cast<zel::FaderEffect*>(manager->getEffect(i)))
                _fader = fader;
            if (zel::MotionBlurEffect* blur = dynamic_cast<zel::MotionBlurEffect*>(manager->getEffect(i)))
                _blur = blur;
        }
        ASSERT_TRUE(_fader.valid() && _blur.valid());
        // A black background makes the expected colours simple to work out: whatever brightness is
        // seen comes from the model or from an effect.
        zel::ViewManager::instance()->setClearColor(osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        show(Scenewright::ID_WINDOW_POSTFX, _dialog);
    }

    void TearDown() override
    {
        // The effects belong to the shared manager and outlive the dialog. Left enabled, they
        // would tint or blur the pictures of later tests.
        _fader->setEnable(false);
        _blur->setEnable(false);
        FrameDialogFixture::TearDown();
    }

    template <class T>
    T* control(const char* name)
    {
        // The qualified name is needed, as this shorthand hides the base's function of the same
        // name.
        return FrameDialogFixture::control<T>(_dialog, name);
    }

    wxZelPostFXDialog* _dialog = nullptr;
    osg::ref_ptr<zel::FaderEffect> _fader;
    osg::ref_ptr<zel::MotionBlurEffect> _blur;
};

} // namespace

TEST_F(PostFXDialogTest, FaderColourAndAlphaTintThePicture)
{
    EXPECT_EQ(_dialog->GetTitle(), "Post Effects");
    // Set on the effect behind the dialog's back, so the fields show it only after the reload.
    _fader->setColor(osg::Vec4(0.2f, 0.4f, 0.6f, 0.5f));
    _dialog->reload();
    EXPECT_EQ(control<wxTextCtrl>("ID_POSTFX_FADER_ALPHA_TEXT")->GetValue(), "0.5");
    OwnWindows::type(control<wxTextCtrl>("ID_POSTFX_FADER_ALPHA_TEXT"), "1");
    EXPECT_EQ(_fader->getColor(), osg::Vec4(0.2f, 0.4f, 0.6f, 1.0f)) << "Enter sets the alpha only";

    OwnWindows::click(control<wxCheckBox>("ID_POSTFX_FADER_CHECK"));
    ASSERT_TRUE(_fader->getEnable());
    // typed without Enter, the alpha still comes with a chosen colour
    OwnWindows::type(control<wxTextCtrl>("ID_POSTFX_FADER_ALPHA_TEXT"), "0.5", false);
    wxButton* colour = control<wxButton>("ID_POSTFX_FADER_COLOR_BUTTON");
    wxTEST_DIALOG(OwnWindows::click(colour), ChooseColour(wxColour(255, 0, 0)));
    // Red 255 becomes 1.0, and the alpha is the 0.5 still standing in the field, although the
    // effect itself held 1 until now.
    EXPECT_EQ(_fader->getColor(), osg::Vec4(1.0f, 0.0f, 0.0f, 0.5f));
    XImage image = picture();
    const unsigned char* corner = image.at(2, 2);
    // Blending gives 0.5 x 255 + 0.5 x 0 = 127.5, so about 128; the tolerance of 3 allows for
    // rounding.
    EXPECT_NEAR(corner[0], 128, 3) << "half red over the black background";
    EXPECT_NEAR(corner[1], 0, 3);
    EXPECT_NEAR(corner[2], 0, 3);

    // This time Enter is sent, so the alpha alone turns the chosen red opaque.
    OwnWindows::type(control<wxTextCtrl>("ID_POSTFX_FADER_ALPHA_TEXT"), "1");
    image = picture();
    EXPECT_NEAR(image.at(2, 2)[0], 255, 3);
    EXPECT_LT(modelPixels(image), 100u) << "an opaque fader hides the cow";

    wxTEST_DIALOG(OwnWindows::click(colour), ChooseColour::cancel());
    EXPECT_EQ(_fader->getColor(), osg::Vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "cancelled: nothing written";

    OwnWindows::click(control<wxCheckBox>("ID_POSTFX_FADER_CHECK"));
    EXPECT_FALSE(_fader->getEnable());
    EXPECT_GT(modelPixels(picture()), 1000u) << "the cow is back";
}

/** A camera jump with the blur on: the old picture stays as a ghost that
 *  fades each frame by the persistence. */
TEST_F(PostFXDialogTest, MotionBlurTrailFadesFasterWithALowerPersistence)
{
    zel::ViewManager* view = zel::ViewManager::instance();
    zel::Viewpoint here = view->getViewpoint();
    zel::Viewpoint aside = here;
    // The offset is turned by the view's rotation, so the camera moves along its own x axis,
    // sideways in the picture, by 0.8 of its distance. The direction of view stays the same.
    aside.position += here.rotation * osg::Vec3d(here.distance * 0.8, 0.0, 0.0);
    XWindowInfo viewer = viewerWindow();
    XDisplay display;
    // frames drawn one by one, each picture read as soon as it is drawn
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            frame()->stepFrame();
        // Only the last of the drawn frames is captured; a count of 1 gives a picture for each
        // frame.
        return display.capture(viewer.id);
    };

    // where the cow was and no longer is after the jump
    view->setViewpoint(here, 0.0);
    XImage before = frames(3);
    view->setViewpoint(aside, 0.0);
    XImage after = frames(3);
    std::vector<size_t> vacated;
    // Steps through the pixels, three bytes each, and keeps the offset of the red byte. A pixel
    // counts as vacated if its channel sum, at most 765, was above 150 before the jump and is
    // below 15 after it.
    for (size_t i = 0; i + 2 < before.rgb.size(); i += 3)
        if (before.rgb[i] + before.rgb[i + 1] + before.rgb[i + 2] > 150 &&
            after.rgb[i] + after.rgb[i + 1] + after.rgb[i + 2] < 15)
            vacated.push_back(i);
    ASSERT_GT(vacated.size(), 2000u) << "the jump uncovers part of the view";
    // Mean channel sum over the vacated pixels only, so the cow at its new place does not disturb
    // the measurement.
    auto brightness = [&](const XImage& image) {
        double sum = 0.0;
        for (size_t i : vacated)
            sum += image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2];
        return sum / vacated.size();
    };
    double cow = brightness(before);

    /** The ghost's brightness in the vacated place, frame by frame after the jump. */
    auto trail = [&](const char* persistence) {
        OwnWindows::type(control<wxTextCtrl>("ID_POSTFX_MOTIONBLUR_PERSIST_TEXT"), persistence);
        view->setViewpoint(here, 0.0);
        // Twelve frames at the old place let the trail of an earlier run fade and the cow build up
        // again before the jump.
        frames(12);
        view->setViewpoint(aside, 0.0);
        std::vector<double> ghost;
        for (int k = 0; k < 10; ++k)
            ghost.push_back(brightness(frames(1)));
        return ghost;
    };

    OwnWindows::click(control<wxCheckBox>("ID_POSTFX_MOTIONBLUR_CHECK"));
    ASSERT_TRUE(_blur->getEnable());
    std::vector<double> strong = trail("0.9");
    EXPECT_DOUBLE_EQ(_blur->getPersistence(), 0.9);
    std::vector<double> weak = trail("0.4");
    EXPECT_DOUBLE_EQ(_blur->getPersistence(), 0.4);
    // With 0.9 the third frame keeps 0.9^3, about 0.73, of the old picture, and the tenth 0.9^10,
    // about 0.35, which is some 0.48 of the third. With 0.4 the third keeps only 0.064, about 0.09
    // of the strong one. The limits 0.5, 0.7 and 0.2 leave room around these ratios.
    EXPECT_GT(strong[2], cow * 0.5) << "three frames on, the old picture still shows";
    EXPECT_LT(strong[9], strong[2] * 0.7) << "and fades frame by frame";
    EXPECT_LT(weak[2], strong[2] * 0.2) << "a lower persistence fades faster";

    OwnWindows::click(control<wxCheckBox>("ID_POSTFX_MOTIONBLUR_CHECK"));
    EXPECT_FALSE(_blur->getEnable());
    // The same jump once more: with the blur off, the very first frame must already be dark where
    // the cow was.
    view->setViewpoint(here, 0.0);
    frames(3);
    view->setViewpoint(aside, 0.0);
    EXPECT_LT(brightness(frames(1)), cow * 0.05) << "no trail with the blur off";
}

/** A dialog given no manager, or a manager without effects, does nothing. */
TEST(PostFXDialogAlone, WithoutEffectsItsControlsDoNothing)
{
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    // The null manager leaves the dialog with no effects to edit; every handler called below has
    // to cope with that.
    wxZelPostFXDialog* dialog = new wxZelPostFXDialog(parent, nullptr);
    for (const char* name : {"ID_POSTFX_FADER_CHECK", "ID_POSTFX_MOTIONBLUR_CHECK"})
    {
        wxCommandEvent click(wxEVT_CHECKBOX, XRCID(name));
        // A checkbox event carries its state in the int, so this asks for the effect to be
        // switched on.
        click.SetInt(1);
        dialog->GetEventHandler()->ProcessEvent(click);
    }
    for (const char* name : {"ID_POSTFX_FADER_ALPHA_TEXT", "ID_POSTFX_MOTIONBLUR_PERSIST_TEXT"})
    {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, XRCID(name));
        dialog->GetEventHandler()->ProcessEvent(enter);
    }
    wxCommandEvent colour(wxEVT_BUTTON, XRCID("ID_POSTFX_FADER_COLOR_BUTTON"));
    {
        // The guard lives only to the end of this block and so covers just the colour button's
        // event.
        NoDialogExpected none("choosing a fader colour with no effects");
        dialog->GetEventHandler()->ProcessEvent(colour);
    }
    dialog->reload();
    parent->Destroy();
}

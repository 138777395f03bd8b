#pragma once

#include "app/Scenewright.h"
#include "support/FrameFixture.h"
#include "support/OwnWindows.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/testing.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <typeinfo>

namespace swtest {

/** Answers the colour dialog with a colour, or cancels it. */
class ChooseColour : public wxExpectModalBase<wxColourDialog>
{
public:
    explicit ChooseColour(const wxColour& colour) : _colour(colour) {}
    static ChooseColour cancel() { return ChooseColour(wxNullColour); }

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        if (!_colour.IsOk())
            return wxID_CANCEL;
        dialog->GetColourData().SetColour(_colour);
        setNativeColour(dialog, _colour);
        return wxID_OK;
    }

private:
    /** GTK's dialog gives the colour its own chooser holds, not the one in
     *  the toolkit's colour data: the chooser is set as a user would. */
    static void setNativeColour(wxColourDialog* dialog, const wxColour& colour);

    wxColour _colour;
};

/** The manager dialogs on the real frame built in the test process, with the
 *  cow loaded in the viewer window and every manager as a fresh start left
 *  it. The frame lives for the whole test program. */
class FrameDialogFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Scenewright* frame() { return FrameFixture::frame(); }

    /** The frame's dialog of type T. The frame makes its dialogs on first
     *  use: one not made yet is made as a user makes it, shown with its
     *  Window command, and hidden again. */
    template <class T>
    T* dialog()
    {
        if (T* found = existing<T>())
            return found;
        int id = windowCommand(className(typeid(T)));
        if (id == 0)
            return nullptr;
        command(id);
        T* made = existing<T>();
        if (made)
        {
            // on the screen, and the toolkit told of it, before it is hidden:
            // a mapping the toolkit hears of after the hide shows it again
            OwnWindows::waitUntil([made]() { return made->IsShownOnScreen(); });
            OwnWindows::window(std::string(made->GetLabel().utf8_str()));
            FrameFixture::pump(100);
            hide(id, made);
        }
        return made;
    }
    template <class T>
    T* existing()
    {
        for (wxWindow* child : frame()->GetChildren())
            if (T* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    /** The name of a class as written in the source. */
    static wxString className(const std::type_info& type);
    /** The Window command that shows the dialog of class `name`; 0 for none. */
    static int windowCommand(const wxString& name);

    /** A control of a dialog by its layout name. */
    template <class T>
    static T* control(wxWindow* dialog, const char* name)
    {
        wxWindow* window = dialog->FindWindow(XRCID(name));
        return dynamic_cast<T*>(window);
    }

    /** The main frame and the viewer window as the X display sees them. */
    XWindowInfo frameWindow();
    XWindowInfo viewerWindow();

    /** Shows a hidden dialog with its Window menu command and waits until
     *  it is on the screen. (The keys of the menu are pressed on the real
     *  program, from outside.) */
    void show(int id, wxWindow* dialog);
    /** Hides it again with the same command and waits until it is gone
     *  from the screen. */
    void hide(int id, wxWindow* dialog);

    /** Chooses a combo entry as a user does: the combo shows it and sends
     *  its selection event. */
    static void choose(wxComboBox* combo, const wxString& entry);
    /** The frame's tool-bar button of command `id` clicked. */
    void clickTool(int id);
    /** A Window menu command, as its menu item or tool sends it. */
    void command(int id);

    /** The viewer's picture after a few frames. */
    XImage picture();
    /** Pixels that differ from the picture's top-left corner (the clear
     *  colour, where the model does not reach). */
    static size_t modelPixels(const XImage& image);
    /** Pixels that differ between two pictures of one size. */
    static size_t differing(const XImage& a, const XImage& b, int tolerance = 30);
};

} // namespace swtest

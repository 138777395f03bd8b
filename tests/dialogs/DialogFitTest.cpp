// Every dialog of the program shown with the fonts this desktop gives it:
// no control may cut its own text. A label, a button, a check box or a combo
// narrower than what it needs to show its text, or a field whose text runs
// past the part of the entry that shows text, is named with its dialog, page
// and text.
#include "app/Scenewright.h"
#include "dialogs/wxOsgMatrixDialog.h"
#include "dialogs/wxOsgMessageDialog.h"
#include "dialogs/wxOsgOptimizeDialog.h"
#include "dialogs/wxOsgShaderDialog.h"
#include "dialogs/wxOsgStatisticsDialog.h"
#include "dialogs/wxZelDisplayDialog.h"
#include "dialogs/wxZelNewNodeDialog.h"
#include "dialogs/wxZelPostFXDialog.h"
#include "dialogs/wxZelProducerDialog.h"
#include "dialogs/wxZelSelectionDialog.h"
#include "dialogs/wxZelViewAnimCtrlDialog.h"
#include "dialogs/wxZelViewDialog.h"
#include "dialogs/wxZelViewpointDialog.h"
#include "fields/wxZelFieldConnectDialog.h"
#include "fields/wxZelNewFieldDialog.h"
#include "dialogs/SettingsFields.h"
#include "desktop/ProgramModule.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"

#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

using namespace swtest;

namespace {

std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

/** The entry GTK shows a control's text in, if it has one. */
GtkEntry* entryOf(wxWindow* control)
{
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    if (!widget)
        return nullptr;
    if (GTK_IS_ENTRY(widget))
        return GTK_ENTRY(widget);
    if (GTK_IS_COMBO_BOX(widget) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget)))
        return GTK_ENTRY(gtk_bin_get_child(GTK_BIN(widget)));
    return nullptr;
}

/** What a control cuts of its text: empty when it shows it whole. */
std::string cutText(wxWindow* control)
{
    if (!control->IsShownOnScreen())
        return std::string();
    if (GtkEntry* entry = entryOf(control))
    {
        // the text laid out against the part of the entry that shows it
        int width = 0, height = 0;
        pango_layout_get_pixel_size(gtk_entry_get_layout(entry), &width, &height);
        GdkRectangle area{};
        gtk_entry_get_text_area(entry, &area);
        const char* text = gtk_entry_get_text(entry);
        if (width > area.width)
            return "\"" + std::string(text ? text : "") + "\" is " + std::to_string(width) + " px in a text area of " +
                   std::to_string(area.width);
        if (!dynamic_cast<wxComboBox*>(control))
            return std::string();
    }
    const bool labelled = dynamic_cast<wxStaticText*>(control) || dynamic_cast<wxButton*>(control) ||
                          dynamic_cast<wxCheckBox*>(control) || dynamic_cast<wxRadioButton*>(control) ||
                          dynamic_cast<wxRadioBox*>(control) || dynamic_cast<wxChoice*>(control);
    if (!labelled)
        return std::string();
    // what the control needs to show its text (or its widest item) whole
    const int needed = control->GetBestSize().x;
    const int has = control->GetSize().x;
    if (has >= needed)
        return std::string();
    wxString text = control->GetLabel();
    if (wxChoice* choice = dynamic_cast<wxChoice*>(control))
        text = choice->GetStringSelection();
    return "\"" + utf8(text) + "\" needs " + std::to_string(needed) + " px and has " + std::to_string(has);
}

void collect(wxWindow* window, std::vector<wxWindow*>& controls)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        controls.push_back(child);
        collect(child, controls);
    }
}

/** The cut controls of the dialog's page now shown, one line each. */
void findCuts(wxWindow* dialog, const std::string& where, std::vector<std::string>& cuts)
{
    std::vector<wxWindow*> controls;
    collect(dialog, controls);
    for (wxWindow* control : controls)
    {
        std::string cut = cutText(control);
        if (!cut.empty())
            cuts.push_back(where + " " + utf8(control->GetName()) + ": " + cut);
    }
}

struct DialogCase
{
    const char* name;
    std::function<wxDialog*(wxWindow*)> make;
};

void PrintTo(const DialogCase& dialogCase, std::ostream* out)
{
    *out << dialogCase.name;
}

class DialogFitTest : public testing::TestWithParam<DialogCase>
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
};

/** The cut controls of every page of the dialog as it is now. */
std::vector<std::string> cutsOnEveryPage(wxDialog* dialog, const std::string& name)
{
    std::vector<std::string> cuts;
    std::vector<wxWindow*> controls;
    collect(dialog, controls);
    std::vector<wxNotebook*> notebooks;
    for (wxWindow* control : controls)
        if (wxNotebook* notebook = dynamic_cast<wxNotebook*>(control))
            notebooks.push_back(notebook);
    if (notebooks.empty())
        findCuts(dialog, name, cuts);
    for (wxNotebook* notebook : notebooks)
        for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        {
            notebook->ChangeSelection(page);
            FrameFixture::settle();
            findCuts(dialog, name + " (" + utf8(notebook->GetPageText(page)) + ")", cuts);
        }
    return cuts;
}

TEST_P(DialogFitTest, NoControlCutsItsText)
{
    Scenewright* frame = FrameFixture::frame();
    ASSERT_NE(frame, nullptr);
    wxDialog* dialog = GetParam().make(frame);
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    FrameFixture::settle();
    ASSERT_TRUE(dialog->IsShownOnScreen());
    EXPECT_TRUE(cutsOnEveryPage(dialog, GetParam().name).empty())
        << testing::PrintToString(cutsOnEveryPage(dialog, GetParam().name));

    // a size saved by an earlier version, too small for what it shows now
    dialog->SetSize(wxSize(60, 40));
    FrameFixture::settle();
    const std::vector<std::string> cuts = cutsOnEveryPage(dialog, std::string(GetParam().name) + " at 60x40");
    dialog->Destroy();
    FrameFixture::settle();
    EXPECT_TRUE(cuts.empty()) << testing::PrintToString(cuts);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, DialogFitTest,
    testing::Values(
        DialogCase{"Matrix", [](wxWindow* parent) { return new wxOsgMatrixDialog(parent); }},
        DialogCase{"Message", [](wxWindow* parent) { return new wxOsgMessageDialog(parent); }},
        DialogCase{"Optimize", [](wxWindow* parent) { return new wxOsgOptimizeDialog(parent); }},
        DialogCase{"Shader",
                   [](wxWindow* parent) {
                       // made by its module, as in the program
                       ProgramModule::setFolder(moduleDir());
                       return wxOsgShaderDialog::create(parent);
                   }},
        DialogCase{"Statistics", [](wxWindow* parent) { return new wxOsgStatisticsDialog(parent); }},
        DialogCase{"Display", [](wxWindow* parent) { return new wxZelDisplayDialog(parent); }},
        DialogCase{"NewNode", [](wxWindow* parent) { return new wxZelNewNodeDialog(parent); }},
        DialogCase{"PostFX",
                   [](wxWindow* parent) { return new wxZelPostFXDialog(parent, zel::PostFXManager::instance()); }},
        DialogCase{"Producer",
                   [](wxWindow* parent) {
                       return new wxZelProducerDialog(parent, zel::ProducerManager::instance());
                   }},
        DialogCase{"Selection",
                   [](wxWindow* parent) {
                       return new wxZelSelectionDialog(parent, zel::SelectionManager::instance());
                   }},
        DialogCase{"ViewAnimCtrl",
                   [](wxWindow* parent) {
                       return new wxZelViewAnimCtrlDialog(parent, zel::ViewManager::instance());
                   }},
        DialogCase{"View", [](wxWindow* parent) { return new wxZelViewDialog(parent, zel::ViewManager::instance()); }},
        DialogCase{"Viewpoint",
                   [](wxWindow* parent) {
                       return new wxZelViewpointDialog(parent, zel::ViewManager::instance()->getViewpoint());
                   }},
        DialogCase{"FieldConnect", [](wxWindow* parent) { return new wxZelFieldConnectDialog(parent); }},
        DialogCase{"NewField", [](wxWindow* parent) { return new wxZelNewFieldDialog(parent); }}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

/** Numbers the settings dialogs show: a negative zero is shown as the zero it is. */
TEST(SettingsNumberText, ShowsZeroForANegativeZero)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {{-0.0, "0"}, {0.0, "0"}, {-1.5, "-1.5"}, {1.27222e-05, "1.27222e-05"}, {-2e-300, "-2e-300"}};
    for (const Case& c : cases)
        EXPECT_EQ(utf8(SettingsFields::number(c.value)), c.text) << c.value;
}

} // namespace

// A number typed into a text field of a live settings dialog and entered:
// the dialog reads it as the C library does and hands it to its manager at
// once. The first byte picks the dialog, the second the field (among the
// dialog's text fields in layout order); the rest is the text. Each input
// gets new managers and a new dialog, so a finding replays alone.
#include "FuzzEntries.h"
#include "FuzzText.h"
#include "ZelManagers.h"

#include "dialogs/wxZelDisplayDialog.h"
#include "dialogs/wxZelPostFXDialog.h"
#include "dialogs/wxZelProducerDialog.h"
#include "dialogs/wxZelSelectionDialog.h"
#include "dialogs/wxZelViewAnimCtrlDialog.h"
#include "dialogs/wxZelViewDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <vector>

namespace {

void collectTextFields(wxWindow* window, std::vector<wxTextCtrl*>& fields)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (wxTextCtrl* field = wxDynamicCast(child, wxTextCtrl))
            fields.push_back(field);
        collectTextFields(child, fields);
    }
}

void flush()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

void press(wxWindow* dialog, const char* name)
{
    wxWindow* button = dialog->FindWindow(XRCID(name));
    if (!button)
        return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace

int swfuzz::dialogFields(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    startToolkit();
    // the display dialog keeps its keys in the configuration: one of its own
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    wxConfigBase* previous = wxConfigBase::Set(&config);

    ZelManagers managers;
    wxDialog* dialog = nullptr;
    wxZelDisplayDialog* display = nullptr;
    switch (data[0] % 6)
    {
    case 0: dialog = new wxZelViewDialog(nullptr, managers.view.get()); break;
    case 1: dialog = new wxZelProducerDialog(nullptr, managers.producer.get()); break;
    case 2: dialog = new wxZelSelectionDialog(nullptr, managers.selection.get()); break;
    case 3: dialog = new wxZelPostFXDialog(nullptr, managers.postfx.get()); break;
    case 4: dialog = new wxZelViewAnimCtrlDialog(nullptr, managers.view.get()); break;
    default: dialog = display = new wxZelDisplayDialog(nullptr); break;
    }

    std::vector<wxTextCtrl*> fields;
    collectTextFields(dialog, fields);
    if (!fields.empty())
    {
        wxTextCtrl* field = fields[data[1] % fields.size()];
        wxString text = typedText(data + 2, size - 2);
        field->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        enter.SetString(text);
        field->GetEventHandler()->ProcessEvent(enter);
    }
    // the view dialog's camera fields act through its Set button
    press(dialog, "ID_VIEW_VIEW_SET_BUTTON");
    if (display)
        display->store();
    flush();

    dialog->Destroy();
    flush();
    wxConfigBase::Set(previous);
    // what the managers took must still write out
    osgDB::Output output("/dev/null");
    managers.write(output);
    return 0;
}

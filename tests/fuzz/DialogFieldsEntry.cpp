// A number typed into a text field of a live settings dialog and entered:
// the dialog reads it as the C library does and hands it to its manager at
// once. The first byte picks the dialog, the second the field (among the
// dialog's text fields in layout order); the rest is the text. The dialogs
// live on one set of managers, put back to their first state and reloaded
// before every input, so a finding replays alone.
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
        if (wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
        collectTextFields(child, fields);
    }
}

void flush()
{
    // pending events only: drawing the windows is no part of reading
    wxTheApp->ProcessPendingEvents();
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

namespace {

struct Dialogs
{
    swfuzz::ZelManagers managers;
    wxZelDisplayDialog* display = nullptr;
    std::vector<wxDialog*> all;

    Dialogs()
    {
        all.push_back(new wxZelViewDialog(nullptr, managers.view.get()));
        all.push_back(new wxZelProducerDialog(nullptr, managers.producer.get()));
        all.push_back(new wxZelSelectionDialog(nullptr, managers.selection.get()));
        all.push_back(new wxZelPostFXDialog(nullptr, managers.postfx.get()));
        all.push_back(new wxZelViewAnimCtrlDialog(nullptr, managers.view.get()));
        all.push_back(display = new wxZelDisplayDialog(nullptr));
    }

    void reload(std::size_t index)
    {
        switch (index)
        {
        case 0: static_cast<wxZelViewDialog*>(all[0])->reload(); break;
        case 1: static_cast<wxZelProducerDialog*>(all[1])->reload(); break;
        case 2: static_cast<wxZelSelectionDialog*>(all[2])->reload(); break;
        case 3: static_cast<wxZelPostFXDialog*>(all[3])->reload(); break;
        case 4: static_cast<wxZelViewAnimCtrlDialog*>(all[4])->reload(); break;
        default: display->reload(); break;
        }
    }
};

} // namespace

int swfuzz::dialogFields(const std::uint8_t* data, std::size_t size)
{
    startToolkit();
    static Dialogs dialogs;
    if (size < 2)
        return 0;
    // the display dialog keeps its keys in the configuration: an empty one
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    wxConfigBase* previous = wxConfigBase::Set(&config);

    dialogs.managers.reset();
    std::size_t index = data[0] % dialogs.all.size();
    wxDialog* dialog = dialogs.all[index];
    dialogs.reload(index);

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
    if (dialog == dialogs.display)
        dialogs.display->store();
    flush();

    wxConfigBase::Set(previous);
    // what the managers took must still write out
    osgDB::Output output("/dev/null");
    dialogs.managers.write(output);
    return 0;
}

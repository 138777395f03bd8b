#include "resource/FitToText.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

/** The widest text a number field is given: "%g" of a negative number with
 *  a three-digit exponent. */
const char* const widestNumber = "-8.88888e-308";

/** The width `control` needs to show its text whole; 0 when its own best
 *  size is not about text. */
int neededWidth(wxWindow* control)
{
    if (wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(control))
    {
        if (field->IsMultiLine())
            return 0;
        const wxString value = field->GetValue();
        const wxString sample = value.length() > wxString(widestNumber).length() ? value : wxString(widestNumber);
        return field->GetSizeFromText(sample).x;
    }
    if (dynamic_cast<wxSpinCtrl*>(control) || dynamic_cast<wxSpinCtrlDouble*>(control))
        return static_cast<wxControl*>(control)->GetSizeFromText(widestNumber).x;
    // a combo's best size holds its widest item, a label's its text
    if (dynamic_cast<wxChoice*>(control) || dynamic_cast<wxStaticText*>(control) ||
        dynamic_cast<wxAnyButton*>(control) || dynamic_cast<wxCheckBox*>(control) ||
        dynamic_cast<wxRadioButton*>(control) || dynamic_cast<wxRadioBox*>(control))
        return control->GetBestSize().x;
    return 0;
}

void widen(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        const wxSize least = child->GetMinSize();
        // a control without a width of its own takes its best size anyway
        if (least.x > 0)
        {
            const int needed = neededWidth(child);
            if (needed > least.x)
                child->SetMinSize(wxSize(needed, least.y));
        }
        widen(child);
    }
}

} // namespace

void fitToText(wxWindow* dialog)
{
    if (!dialog)
        return;
    widen(dialog);
    if (wxSizer* sizer = dialog->GetSizer())
        sizer->SetSizeHints(dialog);
}

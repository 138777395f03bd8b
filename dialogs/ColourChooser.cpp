/*
 * Lets the user pick a colour in a modal dialog and converts it from floats to bytes and back.
 */
#include "dialogs/ColourChooser.h"

#include <wx/colordlg.h>

bool ColourChooser::chooseColour(wxWindow* parent, osg::Vec4& colour)
{
    wxColourData data;
    data.SetChooseFull(true);
    // Clamped before the cast: 1.2 scales to 306, which no byte holds, and ends at 255; 0.5 scales
    // to 127.5 and gives 127.
    auto byte = [](float component) {
        float scaled = component * 255.0f;
        return static_cast<unsigned char>(scaled < 0.0f ? 0 : scaled > 255.0f ? 255 : static_cast<int>(scaled));
    };
    data.SetColour(wxColour(byte(colour.r()), byte(colour.g()), byte(colour.b())));
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxColour chosen = dialog.GetColourData().GetColour();
    const float scale = 1.0f / 255.0f;
    colour.set(chosen.Red() * scale, chosen.Green() * scale, chosen.Blue() * scale, 1.0f);
    return true;
}

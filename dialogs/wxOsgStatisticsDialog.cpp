/*
 * Lays out a label above a three-column list and refills the whole list on each call of
 * showStatistics. Node classes and primitive modes give one row per entry, the other counts one
 * row each, and each row goes through addLine. The statistics are not kept, so a change in the
 * scene shows only after the next call.
 */
#include "dialogs/wxOsgStatisticsDialog.h"

#include "dialogs/SceneStatistics.h"
#include "resource/FitToText.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

/** The GL name of a primitive mode, or its number. */
wxString primitiveModeName(GLenum mode)
{
    // The index is the GL value itself, so the order must stay: 4 gives GL_TRIANGLES, while 10
    // lies past the ten names and comes out as 0x000A.
    static const char* const names[] = {"GL_POINTS",         "GL_LINES",        "GL_LINE_LOOP", "GL_LINE_STRIP",
                                        "GL_TRIANGLES",      "GL_TRIANGLE_STRIP", "GL_TRIANGLE_FAN", "GL_QUADS",
                                        "GL_QUAD_STRIP",     "GL_POLYGON"};
    if (mode < sizeof(names) / sizeof(names[0]))
        return names[mode];
    return wxString::Format("0x%04X", static_cast<unsigned int>(mode));
}

} // namespace

wxOsgStatisticsDialog::wxOsgStatisticsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Statistics", wxDefaultPosition, wxSize(420, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "wxOsgStatisticsDialog")
{
    _subject = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
    _list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    _list->AppendColumn("Count", wxLIST_FORMAT_LEFT, 200);
    _list->AppendColumn("Drawn", wxLIST_FORMAT_RIGHT, 90);
    _list->AppendColumn("Distinct", wxLIST_FORMAT_RIGHT, 90);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(_subject, 0, wxEXPAND | wxALL, 6);
    sizer->Add(_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(sizer);
    // Needs both controls in place, and comes before the fitting so that the hint is already in
    // the label.
    showStatistics(wxString(), nullptr);
    // no smaller than its hint needs, at the size it opens with
    fitToText(this);
    wxSize size(420, 420);
    size.IncTo(GetMinSize());
    SetSize(size);
}

void wxOsgStatisticsDialog::addLine(const wxString& what, unsigned long long drawn, unsigned long long distinct)
{
    // The item count as index puts the row at the end, so rows stand in the order of the calls.
    // The returned index is the row the other two columns are written to.
    long line = _list->InsertItem(_list->GetItemCount(), what);
    _list->SetItem(line, 1, wxString::Format("%llu", drawn));
    _list->SetItem(line, 2, wxString::Format("%llu", distinct));
}

void wxOsgStatisticsDialog::showStatistics(const wxString& subject, const SceneStatistics* statistics)
{
    // Keeps the list from repainting while rows go and come. Each way out must call Thaw once, the
    // early return included, or the list stays frozen.
    _list->Freeze();
    _list->DeleteAllItems();
    if (!statistics)
    {
        _subject->SetLabel("Choose a node to count what its sub-tree holds.");
        _list->Thaw();
        return;
    }
    _subject->SetLabel(subject);
    for (const auto& entry : statistics->nodesByClass)
        addLine("Nodes: " + wxString::FromAscii(entry.first.c_str()), entry.second.drawn, entry.second.distinct);
    addLine("Drawables", statistics->drawables.drawn, statistics->drawables.distinct);
    addLine("Vertices", statistics->vertices.drawn, statistics->vertices.distinct);
    for (const auto& entry : statistics->primitivesByMode)
        addLine("Primitives: " + primitiveModeName(entry.first), entry.second.drawn, entry.second.distinct);
    addLine("State sets", statistics->stateSets.drawn, statistics->stateSets.distinct);
    addLine("Textures", statistics->textures.drawn, statistics->textures.distinct);
    addLine("Image memory (bytes)", statistics->imageBytes.drawn, statistics->imageBytes.distinct);
    _list->Thaw();
}

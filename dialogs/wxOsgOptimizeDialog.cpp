/*
 * Ties a set of checkboxes to the optimiser's option bits through one table that pairs each box's
 * layout name with its bit. The constructor walks the table once, ticks the boxes from the current
 * mask and keeps those it found with their bits. onOK works from that kept list alone to build the
 * mask, so the table and the layout meet only in the constructor.
 */
#include "dialogs/wxOsgOptimizeDialog.h"

#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <osgUtil/Optimizer>

#include <wx/checkbox.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(wxOsgOptimizeDialog, wxDialog)
    EVT_BUTTON(XRCID("ID_OPTIMIZE_OK_BUTTON"), wxOsgOptimizeDialog::onOK)
    EVT_BUTTON(XRCID("ID_OPTIMIZE_CANCEL_BUTTON"), wxOsgOptimizeDialog::onCancel)
wxEND_EVENT_TABLE()

namespace {

struct Pass
{
    const char* name;
    unsigned int bit;
};

// A further pass takes one row here and a checkbox of that name in the layout. A row whose box is
// not found is passed over.
const Pass passes[] = {
    {"ID_OPTIMIZE_FLATTEN_STATIC_TRANSFORMS_CHECKBOX", osgUtil::Optimizer::FLATTEN_STATIC_TRANSFORMS},
    {"ID_OPTIMIZE_REMOVE_REDUNDANT_NODES_CHECKBOX", osgUtil::Optimizer::REMOVE_REDUNDANT_NODES},
    {"ID_OPTIMIZE_REMOVE_LOADED_PROXY_NODES_CHECKBOX", osgUtil::Optimizer::REMOVE_LOADED_PROXY_NODES},
    {"ID_OPTIMIZE_COMBINE_ADJACENT_LODS_CHECKBOX", osgUtil::Optimizer::COMBINE_ADJACENT_LODS},
    {"ID_OPTIMIZE_SHARE_DUPLICATE_STATE_CHECKBOX", osgUtil::Optimizer::SHARE_DUPLICATE_STATE},
    {"ID_OPTIMIZE_MERGE_GEOMETRY_CHECKBOX", osgUtil::Optimizer::MERGE_GEOMETRY},
    {"ID_OPTIMIZE_CHECK_GEOMETRY_CHECKBOX", osgUtil::Optimizer::CHECK_GEOMETRY},
    {"ID_OPTIMIZE_SPATIALIZE_GROUPS_CHECKBOX", osgUtil::Optimizer::SPATIALIZE_GROUPS},
    {"ID_OPTIMIZE_COPY_SHARED_NODES_CHECKBOX", osgUtil::Optimizer::COPY_SHARED_NODES},
    {"ID_OPTIMIZE_TRISTRIP_GEOMETRY_CHECKBOX", osgUtil::Optimizer::TRISTRIP_GEOMETRY},
    {"ID_OPTIMIZE_TESSELATE_GEOMETRY_CHECKBOX", osgUtil::Optimizer::TESSELLATE_GEOMETRY},
    {"ID_OPTIMIZE_OPTIMIZE_TEXTURE_SETTINGS_CHECKBOX", osgUtil::Optimizer::OPTIMIZE_TEXTURE_SETTINGS},
};

} // namespace

// the optimiser's own default set of passes (this OSG's values of the bits)
wxOsgOptimizeDialog::wxOsgOptimizeDialog(wxWindow* parent) : _optionBits(osgUtil::Optimizer::DEFAULT_OPTIMIZATIONS)
{
    registerOsgLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "Optimize");
    for (const Pass& pass : passes)
        if (wxCheckBox* box = XRCCTRL(*this, pass.name, wxCheckBox))
        {
            box->SetValue((_optionBits & pass.bit) != 0);
            _boxes.emplace_back(box, pass.bit);
        }
    fitToText(this);
}

void wxOsgOptimizeDialog::onOK(wxCommandEvent&)
{
    // The mask is built anew, so after OK it holds only bits that have a box; with no box ticked
    // it is 0.
    _optionBits = 0;
    for (const auto& box : _boxes)
        if (box.first->GetValue())
            _optionBits |= box.second;
    EndModal(wxID_OK);
}

void wxOsgOptimizeDialog::onCancel(wxCommandEvent&)
{
    // The mask stays as the last OK left it.
    EndModal(wxID_CANCEL);
}

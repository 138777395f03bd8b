/*
 * Runs the modal matrix dialog for one grid row and reports whether the row has a new value to
 * take.
 */
#include "valueprops/MatrixButton.h"

#include "dialogs/wxOsgMatrixDialog.h"
#include "valueprops/OsgValueComponents.h"
#include "valueprops/wxOsgValueVariantData.h"

#include <wx/propgrid/propgrid.h>

namespace valueprops {

bool editMatrixInDialog(wxPropertyGrid* grid, wxPGProperty* property, const osg::Matrixd& current,
                        osg::Matrixd& chosen)
{
    if (!grid || !property)
        return false;

    // text typed into the row and not yet taken counts as the row's value
    osg::Matrixd start = current;
    getOsgValue(grid->GetUncommittedPropertyValue(), start);

    wxOsgMatrixDialog dialog(grid);
    dialog.setMatrix(start);
    dialog.Move(grid->GetGoodEditorDialogPosition(property, dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Compared with `current`, not `start`: typed text that the dialog merely confirms with OK
    // still counts as a change.
    if (sameComponents(dialog.getMatrix(), current))
        return false;
    chosen = dialog.getMatrix();
    return true;
}

} // namespace valueprops

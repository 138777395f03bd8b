#pragma once

#include <osg/Matrixd>

class wxPGProperty;
class wxPropertyGrid;

namespace valueprops {

/** What a matrix row's button does: opens the Matrix dialog on the row's
 *  matrix (the text typed into the row first, when there is any), next to the
 *  row where the grid proposes an editor dialog, and waits for it. True, with
 *  `chosen` set, when it ended with OK on a matrix that differs from
 *  `current` in any element; false after Cancel or an unchanged OK. */
bool editMatrixInDialog(wxPropertyGrid* grid, wxPGProperty* property, const osg::Matrixd& current,
                        osg::Matrixd& chosen);

} // namespace valueprops

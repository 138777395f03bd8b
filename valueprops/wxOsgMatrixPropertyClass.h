#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgMatrixClass.h"

/** The row of an "osg::Matrix" value: a double matrix (default identity); children
 *  "[0][0]" to "[3][3]", row by row. Reports the class name "wxOsgMatrixProperty".
 *  Its button opens the Matrix dialog on the matrix and takes the result on
 *  OK when any element differs. */
class wxOsgMatrixPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgMatrixKind, wxVariantData_OsgMatrix, wxPGValueTypeOsgMatrixClass, wxOsgMatrixPropertyClass>
{
public:
    explicit wxOsgMatrixPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                      const osg::Matrixd& value = valueprops::OsgMatrixKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};

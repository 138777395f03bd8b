#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgMatrixfClass.h"

/** The row of an "osg::Matrixf" value: a double matrix (default identity); children
 *  "[0][0]" to "[3][3]", row by row. Reports the class name "wxOsgMatrixfProperty".
 *  Its button opens the Matrix dialog on the matrix and takes the result on
 *  OK when any element differs. */
class wxOsgMatrixfPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgMatrixfKind, wxVariantData_OsgMatrixf, wxPGValueTypeOsgMatrixfClass, wxOsgMatrixfPropertyClass>
{
public:
    explicit wxOsgMatrixfPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                       const osg::Matrixd& value = valueprops::OsgMatrixfKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};

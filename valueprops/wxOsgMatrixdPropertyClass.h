#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgMatrixdClass.h"

/** The row of an "osg::Matrixd" value: a double matrix (default identity); children
 *  "[0][0]" to "[3][3]", row by row. Reports the class name "wxOsgMatrixdProperty".
 *  Its button opens the Matrix dialog on the matrix and takes the result on
 *  OK when any element differs. */
class wxOsgMatrixdPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgMatrixdKind, wxVariantData_OsgMatrixd, wxPGValueTypeOsgMatrixdClass, wxOsgMatrixdPropertyClass>
{
public:
    explicit wxOsgMatrixdPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                       const osg::Matrixd& value = valueprops::OsgMatrixdKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};

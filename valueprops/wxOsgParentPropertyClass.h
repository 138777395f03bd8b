#pragma once

#include <wx/propgrid/props.h>

/** A plain parent row, above the items of an indexed property or the rows of
 *  a standard-library container: the inspector appends the children. Its
 *  text is the children's texts joined by "; " (empty without children), and
 *  text typed into it goes piece by piece to the children. It is the grid's
 *  composed string row and reports the grid's old parent class name,
 *  "wxParentProperty", by which the write-back recognises containers. */
class wxOsgParentPropertyClass : public wxStringProperty
{
public:
    explicit wxOsgParentPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    wxString GetClassName() const { return GetClassInfo()->GetClassName(); }

    /** Without children there is nothing to take the text. */
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

    wxClassInfo* GetClassInfo() const override;
    static wxClassInfo ms_classInfo;

private:
    static wxObject* createObject();
};

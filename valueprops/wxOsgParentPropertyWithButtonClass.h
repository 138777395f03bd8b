#pragma once

#include "valueprops/wxOsgParentPropertyClass.h"

/** The parent row above the items of an array property. The items are typed
 *  into its text, as into any parent row's; it draws no button, having no
 *  editor of its own to open. It shares the class name "wxParentProperty"
 *  (one class information of that name can exist). */
class wxOsgParentPropertyWithButtonClass : public wxOsgParentPropertyClass
{
public:
    explicit wxOsgParentPropertyWithButtonClass(const wxString& label = wxPG_LABEL,
                                                const wxString& name = wxPG_LABEL);

    const wxPGEditor* DoGetEditorClass() const override;
};

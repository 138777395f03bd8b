/*
 * Shows an OSG mode value as a flags row whose text gives ON or OFF first, then the other flags
 * that are set. Writing and parsing that text both go through the same two parallel tables, which
 * also supply the base class's choices. Refused text, or text meaning the value already held,
 * leaves the variant untouched.
 */
#include "valueprops/wxOsgModeValuePropertyClass.h"

#include <osg/StateAttribute>

#include <wx/propgrid/propgrid.h>
#include <wx/tokenzr.h>

namespace {

// Entry i names flagValues[i], so both tables keep one order with ON first; the null ends the list
// for wxFlagsProperty.
const wxChar* const flagLabels[] = {wxS("ON"), wxS("OVERRIDE"), wxS("PROTECTED"), wxS("INHERIT"), nullptr};
const long flagValues[] = {osg::StateAttribute::ON, osg::StateAttribute::OVERRIDE, osg::StateAttribute::PROTECTED,
                           osg::StateAttribute::INHERIT};

} // namespace

wxOsgModeValuePropertyClass::wxOsgModeValuePropertyClass(const wxString& label, const wxString& name,
                                                         unsigned int value)
    : wxFlagsProperty(label, name, flagLabels, flagValues, static_cast<long>(value))
{
}

wxString wxOsgModeValuePropertyClass::valueText(unsigned int value)
{
    wxString text = (value & osg::StateAttribute::ON) ? wxS("ON") : wxS("OFF");
    // Starts past ON, which is already written: 3 gives "ON, OVERRIDE", 4 gives "OFF, PROTECTED".
    for (unsigned int i = 1; i < 4; ++i)
        if (value & static_cast<unsigned int>(flagValues[i]))
            text << wxS(", ") << flagLabels[i];
    return text;
}

wxString wxOsgModeValuePropertyClass::ValueToString(wxVariant& value, int) const
{
    return valueText(static_cast<unsigned int>(value.GetLong()));
}

bool wxOsgModeValuePropertyClass::StringToValue(wxVariant& variant, const wxString& text, int argFlags) const
{
    // the flags' names in any order; OFF only says that ON is not among them
    long value = 0;
    // Runs of separators yield no empty tokens, so blank text leaves value at 0, which is OFF.
    wxStringTokenizer tokens(text, wxS(",| "), wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
    {
        wxString token = tokens.GetNextToken().Upper();
        bool known = token == wxS("OFF");
        for (unsigned int i = 0; i < 4; ++i)
            if (token == flagLabels[i])
            {
                value |= flagValues[i];
                known = true;
            }
        if (!known)
        {
            wxPropertyGrid* grid = GetGrid();
            if (grid && !(argFlags & wxPG_PROGRAMMATIC_VALUE))
                grid->ShowPropertyError(this,
                                        wxString::Format(_("\"%s\" is not ON, OFF, OVERRIDE, PROTECTED or INHERIT."),
                                                         token));
            return false;
        }
    }
    // False here means no change rather than an error, so no message is shown.
    if (!variant.IsNull() && variant.GetLong() == value)
        return false;
    variant = value;
    return true;
}

/*
 * Converts between osgText::String and the text the grid edits. ValueToString unpacks the payload
 * and runs toText; StringToValue goes back through fromText, but first compares the text with what
 * the row shows, because toText is lossy and a blind round trip would overwrite codes it cannot
 * display.
 */
#include "valueprops/wxOsgTextStringPropertyClass.h"

#include "valueprops/wxOsgValueTypeRegistry.h"

#include <memory>

wxClassInfo wxOsgTextStringPropertyClass::ms_classInfo(wxT("wxOsgTextStringProperty"), &wxPGProperty::ms_classInfo,
                                                       nullptr, static_cast<int>(sizeof(wxOsgTextStringPropertyClass)),
                                                       &wxOsgTextStringPropertyClass::createObject);

wxClassInfo* wxOsgTextStringPropertyClass::GetClassInfo() const
{
    return &ms_classInfo;
}

wxObject* wxOsgTextStringPropertyClass::createObject()
{
    return new wxOsgTextStringPropertyClass;
}

wxOsgTextStringPropertyClass::wxOsgTextStringPropertyClass(const wxString& label, const wxString& name,
                                                           const osgText::String& value)
    : wxPGProperty(label, name)
{
    static const bool registered =
        (wxOsgValueTypeRegistry::instance().add(std::make_unique<wxPGValueTypeOsgTextStringClass>()), true);
    (void)registered;
    m_value = makeVariant(value);
}

wxVariant wxOsgTextStringPropertyClass::makeVariant(const osgText::String& value, const wxString& name)
{
    return wxVariant(new wxVariantData_OsgTextString(value), name);
}

namespace {

/** Whether `code` is a Unicode character a text field can hold. */
bool isCharacter(unsigned int code)
{
    // The excluded middle range is the surrogates: 0xE9 passes, while 0xD800 and 0x110000 do not.
    return code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // namespace

wxString wxOsgTextStringPropertyClass::toText(const osgText::String& value)
{
    wxString text;
    text.reserve(value.size());
    // A bad code is replaced, not dropped, so it remains visible in the row.
    for (unsigned int code : value)
        text += wxUniChar(isCharacter(code) ? code : 0xFFFD);
    return text;
}

osgText::String wxOsgTextStringPropertyClass::fromText(const wxString& text)
{
    osgText::String value;
    for (wxUniChar character : text)
        value.push_back(character.GetValue());
    return value;
}

osgText::String wxOsgTextStringPropertyClass::getOsgValue() const
{
    // Remains empty if m_value has no payload of this type.
    osgText::String value;
    ::getOsgValue(m_value, value);
    return value;
}

void wxOsgTextStringPropertyClass::setOsgValue(const osgText::String& value)
{
    SetValue(makeVariant(value), nullptr, wxPG_SETVAL_REFRESH_EDITOR);
}

wxString wxOsgTextStringPropertyClass::ValueToString(wxVariant& value, int) const
{
    osgText::String string;
    ::getOsgValue(value, string);
    return toText(string);
}

bool wxOsgTextStringPropertyClass::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    osgText::String current;
    // For the codes 0x41, 0xD800 the row shows "A" and U+FFFD; getting that text back keeps
    // 0xD800. Any other text rebuilds the whole string, so remaining bad codes are then stored as
    // 0xFFFD. Without a payload the comparison is skipped and even empty text counts as a change.
    if (::getOsgValue(variant, current) && text == toText(current))
        return false;
    // The assignment replaces the whole variant, so its name is carried over.
    variant = makeVariant(fromText(text), variant.GetName());
    return true;
}

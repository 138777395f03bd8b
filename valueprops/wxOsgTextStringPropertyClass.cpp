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

wxString wxOsgTextStringPropertyClass::toText(const osgText::String& value)
{
    std::string bytes = value.createUTF8EncodedString();
    wxString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text += wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(byte)));
    return text;
}

osgText::String wxOsgTextStringPropertyClass::fromText(const wxString& text)
{
    osgText::String value;
    for (wxUniChar character : text)
    {
        unsigned int code = character.GetValue();
        if (code <= 0xFF)
        {
            value.push_back(code);
            continue;
        }
        wxScopedCharBuffer bytes = wxString(character).utf8_str();
        for (size_t i = 0; i < bytes.length(); ++i)
            value.push_back(static_cast<unsigned char>(bytes.data()[i]));
    }
    return value;
}

osgText::String wxOsgTextStringPropertyClass::getOsgValue() const
{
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
    // a new payload every time: the same text typed again is a change too
    variant = makeVariant(fromText(text), variant.GetName());
    return true;
}

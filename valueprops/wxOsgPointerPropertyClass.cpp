/*
 * Keeps an address in a variant payload and shows it as hex text. Addresses go in through
 * makeVariant and come back through the global getOsgValue, which finds the payload by its stored
 * type, const void*. The object behind the address is neither owned nor dereferenced here. A
 * button click arrives in OnEvent, which hands the unchanged value back to the grid as an edit.
 */
#include "valueprops/wxOsgPointerPropertyClass.h"

#include "valueprops/wxOsgValueTypeRegistry.h"

#include <wx/propgrid/propgrid.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>

wxClassInfo wxOsgPointerPropertyClass::ms_classInfo(wxT("wxOsgPointerProperty"), &wxPGProperty::ms_classInfo, nullptr,
                                                    static_cast<int>(sizeof(wxOsgPointerPropertyClass)),
                                                    &wxOsgPointerPropertyClass::createObject);

wxClassInfo* wxOsgPointerPropertyClass::GetClassInfo() const
{
    return &ms_classInfo;
}

wxObject* wxOsgPointerPropertyClass::createObject()
{
    return new wxOsgPointerPropertyClass;
}

wxOsgPointerPropertyClass::wxOsgPointerPropertyClass(const wxString& label, const wxString& name,
                                                     const void* address)
    : wxPGProperty(label, name)
{
    // The static initialiser runs only at the first construction, so later rows build no
    // descriptor; the comma expression turns the call into a bool.
    static const bool registered =
        (wxOsgValueTypeRegistry::instance().add(std::make_unique<wxPGValueTypeOsgPointerClass>()), true);
    (void)registered;
    // the text-and-button editor without its text field
    SetFlag(wxPG_PROP_NOEDITOR);
    m_value = makeVariant(address);
}

wxVariant wxOsgPointerPropertyClass::makeVariant(const void* address, const wxString& name)
{
    // The variant takes ownership of the payload, so nothing here deletes it.
    return wxVariant(new wxVariantData_OsgPointer(address), name);
}

wxString wxOsgPointerPropertyClass::formatAddress(const void* address)
{
    // the full width of a pointer: eight digits would cut 64-bit addresses
    char text[2 + 2 * sizeof(void*) + 1];
    // The width covers the digits after "0x": with 8-byte pointers, 0x1F00 becomes
    // 0x0000000000001F00, whose 18 characters and terminator fill the 19 bytes exactly.
    std::snprintf(text, sizeof(text), "0x%0*" PRIXPTR, static_cast<int>(2 * sizeof(void*)),
                  reinterpret_cast<std::uintptr_t>(address));
    return wxString::FromAscii(text);
}

const void* wxOsgPointerPropertyClass::getOsgValue() const
{
    // Stays null when m_value carries no pointer payload.
    const void* address = nullptr;
    ::getOsgValue(m_value, address);
    return address;
}

void wxOsgPointerPropertyClass::setOsgValue(const void* address)
{
    SetValue(makeVariant(address), nullptr, wxPG_SETVAL_REFRESH_EDITOR);
}

wxString wxOsgPointerPropertyClass::ValueToString(wxVariant& value, int) const
{
    const void* address = nullptr;
    ::getOsgValue(value, address);
    return formatAddress(address);
}

bool wxOsgPointerPropertyClass::StringToValue(wxVariant&, const wxString&, int) const
{
    return false;
}

const wxPGEditor* wxOsgPointerPropertyClass::DoGetEditorClass() const
{
    return wxPGEditor_TextCtrlAndButton;
}

bool wxOsgPointerPropertyClass::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent& event)
{
    if (event.GetEventType() != wxEVT_BUTTON || !getOsgValue())
        return false;
    // same value, but the grid raises its changed notification all the same
    SetValueInEvent(GetValue());
    return true;
}

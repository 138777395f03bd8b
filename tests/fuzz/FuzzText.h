#pragma once

// Fuzz bytes as the text a user can type: UTF-8 where it is valid, else each
// byte as the Latin-1 letter it stands for (a text field holds no broken
// UTF-8, nor a NUL).

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace swfuzz {

inline wxString typedText(const std::uint8_t* data, std::size_t size)
{
    wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    if (text.empty() && size)
        text = wxString(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    size_t nul = text.find(wxUniChar(0));
    if (nul != wxString::npos)
        text.resize(nul);
    return text;
}

} // namespace swfuzz

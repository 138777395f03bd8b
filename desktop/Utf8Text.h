#pragma once

#include <wx/string.h>

#include <string>

/** The toolkit's strings and OSG's meet in UTF-8: OSG keeps file names and
 *  names as bytes, which every window of the editor shows and takes as
 *  UTF-8 whatever the locale. */
inline std::string toStd(const wxString& text)
{
    return std::string(text.utf8_str());
}

inline wxString fromStd(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

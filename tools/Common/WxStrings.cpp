#include "tools/Common/WxStrings.h"

#include <wx/strconv.h>

wxString ToWx(std::string_view text)
{
    if (text.empty())
        return {};
    wxString converted = wxString::FromUTF8(text.data(), text.size());
    if (converted.empty())
        converted = wxString(text.data(), wxCSConv(wxFONTENCODING_CP1252), text.size());
    // The code page leaves five bytes undefined.
    return converted.empty() ? wxString::From8BitData(text.data(), text.size()) : converted;
}

CString FromWx(const wxString& text)
{
    return text.utf8_string();
}

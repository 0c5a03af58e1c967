#include "tools/Common/CodePage.h"

#include "COMMON/Datatypes/CodePage1252.h"

wxString FromCodePage(std::string_view bytes)
{
    std::wstring text;
    for (const char byte : bytes)
        text += static_cast<wchar_t>(CodePage1252ToUnicode(static_cast<unsigned char>(byte)));
    return text;
}

CString ToCodePage(const wxString& text)
{
    CString bytes;
    for (const wchar_t character : text.ToStdWstring())
    {
        const auto byte = character > 0xFFFF ? std::nullopt : UnicodeToCodePage1252(static_cast<char16_t>(character));
        if (!byte)
            break;
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

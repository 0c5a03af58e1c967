#include "tools/Common/CodePage.h"

#include <algorithm>
#include <array>
#include <wx/strconv.h>

namespace
{
using cCharacterTable = std::array<wchar_t, 256>;

/// The five bytes that the code page leaves undefined stand for the control characters of their numbers.
cCharacterTable MakeCharacterTable()
{
    const wxCSConv converter(wxFONTENCODING_CP1252);
    cCharacterTable table = {};
    for (size_t code = 1; code < table.size(); ++code)
    {
        const char byte = static_cast<char>(code);
        const wxString character(&byte, converter, 1);
        table[code] = static_cast<wchar_t>(character.empty() ? code : character[0].GetValue());
    }
    return table;
}

const cCharacterTable& GetCharacterTable()
{
    static const cCharacterTable table = MakeCharacterTable();
    return table;
}
} // namespace

wxString FromCodePage(std::string_view bytes)
{
    const cCharacterTable& table = GetCharacterTable();
    std::wstring text;
    for (const unsigned char byte : bytes)
        text += table[byte];
    return text;
}

CString ToCodePage(const wxString& text)
{
    const cCharacterTable& table = GetCharacterTable();
    CString bytes;
    for (const wchar_t character : text.ToStdWstring())
    {
        const auto found = std::ranges::find(table, character);
        if (found == table.end())
            break;
        bytes += static_cast<char>(found - table.begin());
    }
    return bytes;
}

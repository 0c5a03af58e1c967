#include "tools/Quillmere/Files/CodePage.h"

#include "COMMON/Datatypes/CodePage1252.h"
#include "COMMON/Datatypes/Exception.h"
#include "tools/Quillmere/Xml/XmlText.h"

CString CodePageToUtf8(std::string_view text)
{
    std::u16string wide;
    for (const char byte : text)
        wide += CodePage1252ToUnicode(static_cast<unsigned char>(byte));
    return FromXmlText(wide.c_str());
}

CString Utf8ToCodePage(std::string_view text)
{
    CString bytes;
    for (const char16_t character : ToXmlText(text))
    {
        const std::optional<unsigned char> byte = UnicodeToCodePage1252(character);
        if (!byte)
            throw cException(CStringFormat("An 8-bit file cannot hold the character U+%04X.", int{character}));
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

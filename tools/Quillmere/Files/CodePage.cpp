#include "tools/Quillmere/Files/CodePage.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Quillmere/Xml/XmlText.h"

namespace
{
/// The only bytes that are not their own code points begin here. The five undefined ones among them stay as they are.
constexpr unsigned FIRST_SPECIAL = 0x80;
constexpr std::u16string_view SPECIALS = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(SPECIALS.size() == 32);

char16_t ToCharacter(unsigned char byte)
{
    return byte - FIRST_SPECIAL < SPECIALS.size() ? SPECIALS[byte - FIRST_SPECIAL] : byte;
}
} // namespace

CString CodePageToUtf8(std::string_view text)
{
    std::u16string wide;
    for (const char byte : text)
        wide += ToCharacter(byte);
    return FromXmlText(wide.c_str());
}

CString Utf8ToCodePage(std::string_view text)
{
    CString bytes;
    for (const char16_t character : ToXmlText(text))
    {
        const size_t special = SPECIALS.find(character);
        const auto byte = static_cast<char>(special == SPECIALS.npos ? character : FIRST_SPECIAL + special);
        if (ToCharacter(byte) != character)
            throw cException(CStringFormat("An 8-bit file cannot hold the character U+%04X.", int{character}));
        bytes += byte;
    }
    return bytes;
}

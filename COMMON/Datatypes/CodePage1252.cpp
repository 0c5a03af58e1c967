#include "COMMON/Datatypes/CodePage1252.h"

#include <string_view>

namespace
{
/// The only bytes that are not their own code points begin here.
constexpr unsigned FIRST_SPECIAL = 0x80;
constexpr std::u16string_view SPECIALS = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(SPECIALS.size() == 32);
} // namespace

char16_t CodePage1252ToUnicode(unsigned char byte)
{
    return byte - FIRST_SPECIAL < SPECIALS.size() ? SPECIALS[byte - FIRST_SPECIAL] : byte;
}

std::optional<unsigned char> UnicodeToCodePage1252(char16_t character)
{
    const size_t special = SPECIALS.find(character);
    const auto byte = static_cast<unsigned char>(special == SPECIALS.npos ? character : FIRST_SPECIAL + special);
    if (CodePage1252ToUnicode(byte) != character)
        return std::nullopt;
    return byte;
}

#include "game/GUI/TextFit.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Overlay/Text.h"

namespace
{
constexpr const char* ELLIPSIS = "...";
} // namespace

std::string CutToWidth(std::string text, float width, const cText& printer)
{
    if (printer.GetTextWidth(text) <= width)
        return text;
    while (!text.empty() && printer.GetTextWidth(text + ELLIPSIS) > width)
    {
        const bool endsWide =
            text.size() >= WIDE_CHARACTER_LENGTH && text[text.size() - WIDE_CHARACTER_LENGTH] == WIDE_CHARACTER_MARK;
        text.resize(text.size() - (endsWide ? WIDE_CHARACTER_LENGTH : 1));
    }
    return text + ELLIPSIS;
}

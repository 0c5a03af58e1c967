#include "game/GUI/ChatLines.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Overlay/Text.h"

#include <string_view>

namespace
{
/// The text in lines that each fit the width: broken after a blank, or within a word that is wider on its own, never
/// within a character.
std::vector<CString> WrapToWidth(std::string_view text, float width, const cText& printer)
{
    std::vector<CString> lines;
    while (!text.empty())
    {
        size_t end = 0;
        size_t lastBreak = 0;
        while (end < text.size())
        {
            const size_t next = end + static_cast<size_t>(DecodeTextCharacter(text.substr(end)).m_Length);
            if (end > 0 && printer.GetTextWidth(text, static_cast<int>(next)) > width)
                break;
            end = next;
            if (text[end - 1] == ' ')
                lastBreak = end;
        }
        if (end < text.size() && lastBreak > 0)
            end = lastBreak;
        std::string_view line = text.substr(0, end);
        while (line.ends_with(' '))
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end);
    }
    return lines;
}
} // namespace

std::vector<CString> ChatLines(const CString& nick, const CString& text, float width, const cText& printer)
{
    const CString line = "<" + nick + "> " + text;
    if (static_cast<float>(static_cast<int>(printer.GetTextWidth(line.View()))) <= width)
        return {line};
    std::vector<CString> lines = WrapToWidth(text.View(), width, printer);
    lines.insert(lines.begin(), "<" + nick + ">");
    return lines;
}

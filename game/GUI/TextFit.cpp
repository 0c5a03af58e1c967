#include "game/GUI/TextFit.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/Controls/VellocText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
constexpr const char* ELLIPSIS = "...";
constexpr std::string_view SEPARATORS = "/\\";
/// Marks that may stand before a path's first folder without being part of it.
constexpr std::string_view OPENING_MARKS = "'\"([";

/// Where each character of a game text begins, and the text's end. Read from the front, since the bytes of a wide
/// character may look like its mark.
std::vector<size_t> CharacterStarts(std::string_view text)
{
    std::vector<size_t> starts{0};
    for (size_t at = 0; at < text.size(); starts.push_back(at))
        at += static_cast<size_t>(DecodeTextCharacter(text.substr(at)).m_Length);
    return starts;
}

std::string CutAtEnd(std::string_view text, const std::vector<size_t>& starts,
                     const std::function<bool(std::string_view)>& fits)
{
    size_t kept = starts.size() - 1;
    std::string shown;
    do
    {
        --kept;
        shown = std::string(text.substr(0, starts[kept])) + ELLIPSIS;
    } while (kept > 0 && !fits(shown));
    return shown;
}

std::string CutInTheMiddle(std::string_view text, const std::vector<size_t>& starts,
                           const std::function<bool(std::string_view)>& fits)
{
    const size_t count = starts.size() - 1;
    const auto head = [&](size_t characters) { return text.substr(0, starts[characters]); };
    const auto tail = [&](size_t characters) { return text.substr(starts[count - characters]); };
    const auto shown = [&](std::string_view start, std::string_view end) {
        return std::string(start) + ELLIPSIS + std::string(end);
    };
    const auto fitsWith = [&](size_t headCharacters, size_t tailCharacters) {
        return fits(shown(head(headCharacters), tail(tailCharacters)));
    };
    // The two ends grow a character at a time for as long as the whole fits, the end first while it is no longer.
    size_t kept = 0, end = 0;
    while (kept + end < count)
    {
        if (end <= kept && fitsWith(kept, end + 1))
            ++end;
        else if (fitsWith(kept + 1, end))
            ++kept;
        else if (fitsWith(kept, end + 1))
            ++end;
        else
            break;
    }
    std::string_view start = head(kept), last = tail(end);
    while (!start.empty() && start.back() == ' ')
        start.remove_suffix(1);
    while (!last.empty() && last.front() == ' ')
        last.remove_prefix(1);
    return shown(start, last);
}

bool HasSeparator(std::string_view word)
{
    return word.find_first_of(SEPARATORS) != std::string_view::npos;
}

/// Where a path of the text begins, and where its file's name does. A path begins with a word that has a slash in it
/// and runs to the next ": " or ", " or to the text's end, so that a folder with a blank in its name stays in it.
struct sPath
{
    size_t m_Start;
    size_t m_NameStart;
};

std::vector<sPath> FindPaths(std::string_view text)
{
    std::vector<sPath> paths;
    size_t at = 0;
    while (at < text.size())
    {
        const size_t wordStart = text.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos)
            break;
        const size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        if (!HasSeparator(text.substr(wordStart, wordEnd - wordStart)))
        {
            at = wordEnd;
            continue;
        }
        const size_t end = std::min({text.find(": ", wordStart), text.find(", ", wordStart), text.size()});
        size_t start = wordStart;
        while (start < end && OPENING_MARKS.find(text[start]) != std::string_view::npos)
            ++start;
        const size_t lastSeparator = text.substr(0, end).find_last_of(SEPARATORS);
        if (lastSeparator != std::string_view::npos && lastSeparator >= start)
            paths.push_back({start, lastSeparator + 1});
        at = std::max(end, wordEnd);
    }
    return paths;
}

/// Whether each of the text's words, between its blanks and line breaks, fits one line of that width in the printer's
/// font.
bool WordsFitALine(std::string_view text, float width, const cText& printer)
{
    size_t at = 0;
    while (at < text.size())
    {
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        if (end > at && printer.GetTextWidth(text.substr(at, end - at)) > width)
            return false;
        at = end + 1;
    }
    return true;
}

/// Takes the first folder that a path of the text still shows and puts "..." in the place of the folders it gave up.
bool DropOneFolder(std::string& text)
{
    for (const sPath& path : FindPaths(text))
    {
        const std::string_view folders = std::string_view(text).substr(path.m_Start, path.m_NameStart - path.m_Start);
        const bool elided = folders.starts_with(ELLIPSIS) && folders.size() > 3 && HasSeparator(folders.substr(3, 1));
        const size_t from = path.m_Start + (elided ? 4 : 0);
        if (from >= path.m_NameStart)
            continue;
        const size_t separator = text.find_first_of(SEPARATORS, from);
        text.replace(path.m_Start, separator + 1 - path.m_Start, std::string(ELLIPSIS) + text[separator]);
        return true;
    }
    return false;
}
} // namespace

std::string CutWithEllipsis(std::string_view text, const std::function<bool(std::string_view)>& fits, eCutAt at)
{
    if (text.empty() || fits(text))
        return std::string(text);
    const std::vector<size_t> starts = CharacterStarts(text);
    return at == eCutAt::END ? CutAtEnd(text, starts, fits) : CutInTheMiddle(text, starts, fits);
}

std::string CutToWidth(std::string_view text, float width, const cText& printer, eCutAt at)
{
    return CutWithEllipsis(
        text, [&](std::string_view shown) { return printer.GetTextWidth(shown) <= width; }, at);
}

std::string FitToBox(std::string text, tVec2<float> box, std::span<const std::string_view> fonts, cText& printer)
{
    if (fonts.empty())
        return text;
    const cTextStyle kept = printer;
    printer.m_BoxWidth = box.x;
    // The printer breaks a word wider than the box where the box ends, so that a path or a file's name runs on into
    // the next line mid-name; a fit that keeps every word on one line is taken before any that breaks one.
    const auto fits = [&printer, box](std::string_view font, std::string_view candidate, bool wholeWords) {
        printer.SelectFont(font);
        const tVec2<float> size = printer.MeasureText(candidate);
        return size.x <= box.x && size.y <= box.y && (!wholeWords || WordsFitALine(candidate, box.x, printer));
    };
    const auto inFont = [fonts](size_t font, std::string words) {
        return (font == 0 ? std::string() : "#f" + std::string(fonts[font]) + "#") + words;
    };
    // Whole in the largest font that holds it; else with fewer folders in the largest font that holds the file's name.
    std::string fitted;
    for (const bool wholeWords : {true, false})
    {
        for (size_t font = 0; font < fonts.size() && fitted.empty(); ++font)
            if (fits(fonts[font], text, wholeWords))
                fitted = inFont(font, text);
        for (size_t font = 0; font < fonts.size() && fitted.empty(); ++font)
        {
            std::string shorter = text;
            while (DropOneFolder(shorter))
                if (fits(fonts[font], shorter, wholeWords))
                {
                    fitted = inFont(font, shorter);
                    break;
                }
        }
        if (!fitted.empty())
            break;
    }
    if (fitted.empty())
    {
        const size_t last = fonts.size() - 1;
        while (DropOneFolder(text))
        {
        }
        fitted = inFont(last,
                        CutWithEllipsis(text, [&](std::string_view shown) { return fits(fonts[last], shown, false); }));
    }
    static_cast<cTextStyle&>(printer) = kept;
    return fitted;
}

std::string FitToControl(std::string text, const cVellocText& control, std::span<const std::string_view> smallerFonts)
{
    if (!cText::GetIfExists())
        return text;
    std::vector<std::string_view> fonts{control.GetFont().View()};
    fonts.insert(fonts.end(), smallerFonts.begin(), smallerFonts.end());
    cText& printer = cText::Get();
    const eTextAlignment alignment = std::exchange(printer.m_Alignment, control.m_Align);
    const cVellocRect box = control.GetArea().GetRect();
    std::string fitted = FitToBox(std::move(text), {box.width, box.height}, fonts, printer);
    printer.m_Alignment = alignment;
    return fitted;
}

std::string FailureText(const std::exception& error)
{
    std::string text;
    if (const auto* fileError = dynamic_cast<const cFileException*>(&error))
    {
        // A reader's own detail may begin with the file's name already.
        const std::string file = fileError->GetFileName().Str();
        text = fileError->GetDetail().Str();
        if (!text.starts_with(file))
            text = file + ": " + text;
    }
    else
        text = error.what();
    std::ranges::replace(text, '\\', '/');
    std::ranges::replace(text, '\n', ' ');
    return text;
}

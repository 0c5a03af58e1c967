#include "COMMON/Expression/AffordableXml.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptElements.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int MAX_DEPTH = MAX_XML_DEPTH;
constexpr int64_t MAX_TAGS_AND_ATTRIBUTES = 4'000'000;
constexpr int MAX_ATTRIBUTES_OF_A_TAG = 64;
constexpr int64_t MAX_COPIED_CHARACTERS = int64_t{1} << 30;
constexpr int64_t READ_BUFFER_SIZE = 1024;

// The reader's time grows with the square of a token's length and with its line breaks, so that is its bound.
constexpr std::string_view LONG_TEXT = "A text is too long to read (about 1 MiB at most, less with many line breaks)";
constexpr std::string_view LONG_COMMENT =
    "A comment is too long to read (about 1 MiB at most, less with many line breaks)";
constexpr std::string_view LONG_INSTRUCTION =
    "A processing instruction is too long to read (about 1 MiB at most, less with many line breaks)";
constexpr std::string_view LONG_TAG =
    "A tag with its attribute values is too long to read (about 1 MiB at most, less with many line breaks)";

class cXmlScanner
{
public:
    cXmlScanner(std::string_view xml, int64_t maxElements, std::span<const std::string_view> uncounted)
        : m_Rest(xml), m_MaxElements(maxElements), m_Uncounted(uncounted)
    {
    }

    cXmlWeight Scan()
    {
        while (!m_Rest.empty())
        {
            const int line = m_Line;
            if (const std::string_view cause = ScanItem(); !cause.empty())
                return {eXmlCost::TooCostly, line, cause};
            if (m_Elements > m_MaxElements)
                return {eXmlCost::TooManyElements, line, "The script has too many elements"};
        }
        return {};
    }

private:
    /// What made the item too much, or nothing.
    std::string_view ScanItem()
    {
        if (!m_Rest.starts_with('<'))
            return CountText(LONG_TEXT, Take(m_Rest.find('<')));

        if (++m_Items > MAX_TAGS_AND_ATTRIBUTES)
            return "The script has too many tags and attributes";
        if (Skip("<!--"))
            return CountText(LONG_COMMENT, TakeThrough("-->"));
        if (Skip("<?"))
            return CountText(LONG_INSTRUCTION, TakeThrough("?>"));
        if (Skip("<![CDATA["))
            return CountText(LONG_TEXT, TakeThrough("]]>"));
        if (Skip("</"))
        {
            --m_Depth;
            return {};
        }
        if (m_Rest.starts_with("<!"))
            return "The script declares a document type, which is not read";
        return ScanStartTag();
    }

    std::string_view ScanStartTag()
    {
        if (!IsUncounted(m_Rest.substr(1, m_Rest.find_first_of(" \t\r\n/>") - 1)))
            ++m_Elements;
        const char* const start = m_Rest.data();
        for (int attributes = 0; attributes <= MAX_ATTRIBUTES_OF_A_TAG; ++attributes)
        {
            if (++m_Items > MAX_TAGS_AND_ATTRIBUTES)
                return "The script has too many tags and attributes";
            const std::string_view before = Take(m_Rest.find_first_of("\"'>"));
            if (m_Rest.empty() || Skip(">"))
            {
                if (!before.ends_with('/') && ++m_Depth > MAX_DEPTH)
                    return "The elements are nested too deeply";
                // The reader takes the whole tag, attribute values and all, as one token.
                return CountText(LONG_TAG, std::string_view(start, m_Rest.data()));
            }
            TakeThrough(Take(1));
        }
        return "A tag has too many attributes";
    }

    bool IsUncounted(std::string_view name) const
    {
        return std::ranges::any_of(m_Uncounted,
                                   [name](std::string_view other) { return StringEqualsNoCase(name, other); });
    }

    /// The reader gets a token in pieces, and for each copies what it has so far. Gives the cause if that is too much.
    std::string_view CountText(std::string_view cause, std::string_view text)
    {
        const int64_t length = std::ssize(text);
        const int64_t breaks = std::ranges::count_if(
            text, [](char character) { return std::string_view("\r\n&]").find(character) != std::string_view::npos; });
        m_Copied += length * (breaks + length / READ_BUFFER_SIZE);
        return m_Copied > MAX_COPIED_CHARACTERS ? cause : std::string_view();
    }

    std::string_view Take(size_t count)
    {
        const std::string_view taken = m_Rest.substr(0, count);
        m_Rest.remove_prefix(taken.size());
        m_Line += static_cast<int>(std::ranges::count(taken, '\n'));
        return taken;
    }

    std::string_view TakeThrough(std::string_view end)
    {
        const std::string_view taken = Take(m_Rest.find(end));
        Skip(end);
        return taken;
    }

    bool Skip(std::string_view start) { return m_Rest.starts_with(start) && !Take(start.size()).empty(); }

    std::string_view m_Rest;
    int64_t m_MaxElements;
    std::span<const std::string_view> m_Uncounted;
    int m_Line = 1;
    int m_Depth = 0;
    int64_t m_Elements = 0;
    int64_t m_Items = 0;
    int64_t m_Copied = 0;
};
} // namespace

cXmlWeight WeighXml(std::string_view xml, int64_t maxElements, std::span<const std::string_view> uncounted)
{
    return cXmlScanner(xml, maxElements, uncounted).Scan();
}

cXmlWeight WeighScriptXml(std::string_view xml)
{
    const std::string_view notNodes[] = {ScriptElementName(eScriptElement::Parameter),
                                         ScriptElementName(eScriptElement::Parameters)};
    return WeighXml(xml, MAX_SCRIPT_NODES + 1, notNodes);
}

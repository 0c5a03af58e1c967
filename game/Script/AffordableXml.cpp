#include "game/Script/AffordableXml.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int MAX_DEPTH = 1024;
constexpr int64_t MAX_TAGS_AND_ATTRIBUTES = 4'000'000;
constexpr int MAX_ATTRIBUTES_OF_A_TAG = 64;
constexpr int64_t MAX_COPIED_CHARACTERS = int64_t{1} << 30;
constexpr int64_t READ_BUFFER_SIZE = 1024;

class cXmlScanner
{
public:
    cXmlScanner(std::string_view xml, int64_t maxElements, std::span<const std::string_view> uncounted)
        : m_Rest(xml), m_MaxElements(maxElements), m_Uncounted(uncounted)
    {
    }

    eXmlCost Scan()
    {
        while (!m_Rest.empty())
        {
            if (!ScanItem() || m_Depth > MAX_DEPTH || m_Items > MAX_TAGS_AND_ATTRIBUTES ||
                m_Copied > MAX_COPIED_CHARACTERS)
                return eXmlCost::TooCostly;
            if (m_Elements > m_MaxElements)
                return eXmlCost::TooManyElements;
        }
        return eXmlCost::Affordable;
    }

private:
    bool ScanItem()
    {
        if (!m_Rest.starts_with('<'))
        {
            CountText(Take(m_Rest.find('<')));
            return true;
        }

        ++m_Items;
        if (Skip("<!--"))
            TakeThrough("-->");
        else if (Skip("<?"))
            TakeThrough("?>");
        else if (Skip("<![CDATA["))
            CountText(TakeThrough("]]>"));
        else if (Skip("</"))
            --m_Depth;
        else
            return !m_Rest.starts_with("<!") && ScanStartTag();
        return true;
    }

    bool ScanStartTag()
    {
        if (!IsUncounted(m_Rest.substr(1, m_Rest.find_first_of(" \t\r\n/>") - 1)))
            ++m_Elements;
        for (int attributes = 0; attributes <= MAX_ATTRIBUTES_OF_A_TAG; ++attributes, ++m_Items)
        {
            const std::string_view before = Take(m_Rest.find_first_of("\"'>"));
            if (m_Rest.empty() || Skip(">"))
            {
                m_Depth += !before.ends_with('/');
                return true;
            }
            TakeThrough(Take(1));
        }
        return false;
    }

    bool IsUncounted(std::string_view name) const
    {
        return std::ranges::any_of(m_Uncounted,
                                   [name](std::string_view other) { return StringEqualsNoCase(name, other); });
    }

    /// The reader gets a text in pieces, and for each copies what it has so far.
    void CountText(std::string_view text)
    {
        const int64_t length = std::ssize(text);
        const int64_t breaks = std::ranges::count_if(
            text, [](char character) { return std::string_view("\r\n&]").find(character) != std::string_view::npos; });
        m_Copied += length * (breaks + length / READ_BUFFER_SIZE);
    }

    std::string_view Take(size_t count)
    {
        const std::string_view taken = m_Rest.substr(0, count);
        m_Rest.remove_prefix(taken.size());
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
    int m_Depth = 0;
    int64_t m_Elements = 0;
    int64_t m_Items = 0;
    int64_t m_Copied = 0;
};
} // namespace

eXmlCost WeighXml(std::string_view xml, int64_t maxElements, std::span<const std::string_view> uncounted)
{
    return cXmlScanner(xml, maxElements, uncounted).Scan();
}

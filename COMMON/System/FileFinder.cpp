#include "COMMON/System/FileFinder.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/PathResolver.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace
{
bool MatchesWildcards(std::string_view name, std::string_view pattern)
{
    size_t at = 0;
    size_t next = 0;
    size_t afterStar = 0; // 0 until there has been a star
    size_t starEnd = 0;
    while (at < name.size())
    {
        if (next < pattern.size() && pattern[next] == '*')
        {
            afterStar = ++next;
            starEnd = at;
        }
        else if (next < pattern.size() && (pattern[next] == '?' || pattern[next] == name[at]))
        {
            ++next;
            ++at;
        }
        else if (afterStar > 0)
        {
            next = afterStar;
            at = ++starEnd;
        }
        else
            return false;
    }
    return pattern.find_first_not_of('*', next) == std::string_view::npos;
}

bool Matches(std::string_view name, std::string_view pattern)
{
    constexpr std::string_view ANY_EXTENSION = ".*";
    if (pattern.ends_with(ANY_EXTENSION) && name.find('.') == std::string_view::npos)
        pattern.remove_suffix(ANY_EXTENSION.size());
    return MatchesWildcards(name, pattern);
}

std::vector<cFileFinder::cEntry> ListDirectory(const fs::path& directory)
{
    std::error_code error;
    fs::directory_iterator entry(directory, error);
    if (error)
        return {};

    std::vector<cFileFinder::cEntry> entries = {{".", true}, {"..", true}};
    for (std::error_code ignored; !error && entry != fs::directory_iterator(); entry.increment(error))
        entries.push_back({entry->path().filename().c_str(), entry->is_directory(ignored)});
    return entries;
}
} // namespace

cFileFinder::cFileFinder(const CString& directory, const CString& pattern)
{
    const CString search = directory + pattern;
    const CString wildcards = StringToUpper(StringGetFileName(search));
    const CString place = search.Left(search.GetLength() - wildcards.GetLength());

    m_Entries = ListDirectory(Os::ResolvePath(place + "."));
    std::erase_if(m_Entries, [&](const cEntry& entry) { return !Matches(StringToUpper(entry.m_Name), wildcards); });
    std::ranges::sort(m_Entries, {},
                      [](const cEntry& entry) { return std::pair(StringToUpper(entry.m_Name), entry.m_Name); });
}

bool cFileFinder::FindNext(CString& name)
{
    if (m_Next == m_Entries.size())
        return false;
    name = m_Entries[m_Next++].m_Name;
    return true;
}

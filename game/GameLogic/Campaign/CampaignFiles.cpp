#include "game/GameLogic/Campaign/CampaignFiles.h"

#include "COMMON/System/FileFinder.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"

#include <fmt/printf.h>

#include <algorithm>

namespace
{
constexpr const char* NAME_FORMAT = "%s %03d.cdat";
constexpr const char* PATTERN = "*.cdat";
constexpr uint32_t FAILURE_COLOUR = 0xFFFF3232;

/// The decimal number that stands at the place, after any blanks; 0 without digits.
int ReadNumberAt(std::string_view name, size_t place)
{
    while (place < name.size() && name[place] == ' ')
        ++place;
    int number = 0;
    for (; place < name.size() && name[place] >= '0' && name[place] <= '9'; ++place)
        number = std::min(number * 10 + (name[place] - '0'), 1'000'000);
    return number;
}
} // namespace

CString cCampaignFiles::ProposeName(const CString& nextLevel, const std::vector<CString>& existing)
{
    const std::string_view prefix = nextLevel.View();
    int highest = 0;
    for (const CString& file : existing)
    {
        const std::string_view name = file.View();
        // As the game has always counted: "Mission41 002.cdat" counts for "Mission4" as well.
        if (name.size() > prefix.size() && name.starts_with(prefix))
            highest = std::max(highest, ReadNumberAt(name, prefix.size() + 1));
    }
    return fmt::sprintf(NAME_FORMAT, nextLevel, highest + 1);
}

CString cCampaignFiles::ProposeName(const CString& nextLevel)
{
    std::vector<CString> existing;
    for (const cFileFinder::cEntry& entry : cFileFinder(FOLDER, PATTERN))
        if (!entry.m_IsDirectory)
            existing.push_back(entry.m_Name);
    return ProposeName(nextLevel, existing);
}

bool cCampaignFiles::IsValidName(const CString& name)
{
    const std::string_view text = name.View();
    if (text.empty() || text.size() > MAX_NAME_LENGTH || text.front() == '.')
        return false;
    return std::ranges::none_of(text, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

bool cCampaignFiles::Save(const CString& name)
{
    if (!IsValidName(name))
    {
        GameUI().AddSystemMessage("The campaign was not saved: '" + name + "' is no name for a file.", FAILURE_COLOUR,
                                  "");
        return false;
    }
    try
    {
        cGame::Get().SaveCampaignData(FOLDER + name);
        return true;
    }
    catch (const std::exception& error)
    {
        GameUI().AddSystemMessage(CString("The campaign was not saved: ") + error.what(), FAILURE_COLOUR, "");
        return false;
    }
}

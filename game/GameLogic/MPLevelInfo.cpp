#include "game/GameLogic/MPLevelInfo.h"

#include "COMMON/System/File.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/FileName.h"
#include "game/MultiPlayer/Players.h"

#include <algorithm>
#include <cstddef>

uint32_t FileXorChecksum(const CString& fileName)
{
    cByteBuffer bytes;
    try
    {
        if (!FileExists(fileName) || GetFileSize(fileName) == 0)
            return 0;
        bytes = cFile::LoadWhole(fileName);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    uint32_t sum = 0;
    for (size_t at = 0; at + sizeof(uint32_t) <= bytes.size(); at += sizeof(uint32_t))
    {
        uint32_t word = 0;
        for (size_t k = 0; k < sizeof(uint32_t); ++k)
            word |= std::to_integer<uint32_t>(bytes[at + k]) << (8 * k);
        sum ^= word;
    }
    return sum;
}

CString cMPLevelInfo::GetDirectory() const
{
    // The list may spell the directory with either slash, so the last of both ends it.
    const int cut = std::max(m_Path.ReverseFind('\\'), m_Path.ReverseFind('/'));
    return cut < 0 ? CString() : m_Path.Left(cut + 1);
}

void cMPLevelInfo::ComputeChecksum()
{
    const CString directory = GetDirectory();
    uint32_t sum = 0;
    for (const cFileFinder::cEntry& entry : cFileFinder(directory, "*.inf"))
        if (!entry.m_IsDirectory)
            sum ^= FileXorChecksum(directory + entry.m_Name);
    m_Checksum = sum == 0 ? 1 : sum;
}

cLevelChoice cMPLevelInfo::GetChoice() const
{
    cLevelChoice choice;
    cPlayerInfo& level = choice.m_Level;
    level.m_EmpireCount = m_EmpireCount;
    level.m_TeamCount = m_TeamCount;
    level.m_Name = m_MultiPlayerName;
    level.m_Description = m_Description;
    level.m_FileName = cFileName(m_Path).GetFileName();
    level.m_PlayerOptionsDisabled = m_PlayerOptionsDisabled;
    level.m_AINumber = m_AINumber;
    for (const cMPEmpireSlot& empire : m_Empires)
        level.m_Empires.push_back({.m_Team = empire.m_Team, .m_Race = empire.m_Race});
    choice.m_StartingMoney = m_StartingMoney;
    choice.m_RandomEvents = m_RandomEvents;
    choice.m_ResearchPointLimit = m_ResearchPointLimit;
    choice.m_MineralAbundance = m_MineralAbundance;
    choice.m_TechnicalLevel = m_TechnicalLevel;
    choice.m_AllowsComputerPlayers = m_AIEnabled;
    choice.m_AILevel = m_AIDifficultyLevel;
    choice.m_RandomHeroes = m_RandomHeroes;
    choice.m_ResearchTime = m_ResearchTime;
    return choice;
}

#include "game/GameLogic/GameDataHolder.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Campaign/InventionHolder.h"
#include "game/GameLogic/Campaign/RecordBytes.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/LevelDescription.h"

using namespace CampaignBytes;

// The save versions from which the section holds a field; an older file lacks it.
namespace
{
constexpr int RANDOM_EVENTS_VERSION = 7;
constexpr int INVENTIONS_VERSION = 10;
constexpr int PAUSE_MODE_VERSION = 11;
constexpr int LEVEL_NAME_VERSION = 26;
constexpr int SPYING_HELP_VERSION = 33;
constexpr int PRODUCTION_HELP_VERSION = 36;
constexpr int CAMPAIGN_TIME_VERSION = 46;
constexpr int RESEARCH_SETUP_VERSION = 47;
constexpr int LOSE_AUTOMATICLY_VERSION = 50;
} // namespace

void cGameDataHolder::Save(cByteWriter& writer) const
{
    writer.Write<int32_t>(m_SelectedCampaign);
    writer.Write<int32_t>(m_Difficulty);
    writer.WriteZString(m_LevelName);
    writer.WriteZString(m_NextLevelName);
    WriteFlag(writer, m_WinAutomaticly);
    WriteFlag(writer, m_TransferNeededToSave);
    WriteFlag(writer, m_TransferNeededToSelect);
    writer.Write<int32_t>(m_TransferSquadsNr);
    writer.Write<int32_t>(m_TransferHeroesNr);
    WriteFlag(writer, m_AIControllOff);
    writer.Write<int32_t>(m_CarriedResearchPoints);
    writer.WriteZString(m_PlayerSolarSystem);
    writer.Write(m_PlayerStartPos);
    writer.Write<int32_t>(m_GameMode);
    WriteRecords(writer, m_CarriedGroups);
    WriteRecords(writer, m_CarriedHeroes);
    // A count that no reader uses.
    writer.Write<uint32_t>(0);
    writer.Write<uint32_t>(static_cast<uint32_t>(m_SavedVariables.size()));
    for (const cScriptVariable& variable : m_SavedVariables)
        variable.Write(writer);
    WriteTexts(writer, m_ReservedTexts);
    WriteRecords(writer, m_Slots);
    writer.Write<int32_t>(m_RandomEvents);
    WriteRecords(writer, m_CarriedInventions);
    writer.Write<int32_t>(m_PauseMode);
    for (const bool chapter : m_HelpChapters)
        WriteFlag(writer, chapter);
    writer.Write(m_CampaignTime);
    writer.Write<int32_t>(m_ResearchSpeed);
    WriteFlag(writer, m_RandomHeroes);
    WriteFlag(writer, m_LoseAutomaticly);
    // The research limit of a skirmish closes the section, where readers that do not know it stop before it: a
    // loaded game must research within the limit that it was set up with.
    writer.Write<int32_t>(m_ResearchLimit);
}

void cGameDataHolder::Load(cByteReader& reader, int version)
{
    // A damaged section is found on a copy first, so that it leaves the running holder as it was.
    cByteReader trial = reader;
    CheckSection(trial, version);
    // The records' skills take identifiers as they are made; the game goes on with the counters that it saved.
    const auto counters = cProductHolder::Get().GetSequenceCounters();
    ReadSection(reader, version);
    cProductHolder::Get().GetSequenceCounters() = counters;
}

void cGameDataHolder::CheckSection(cByteReader& reader, int version)
{
    const auto counters = cProductHolder::Get().GetSequenceCounters();
    try
    {
        cGameDataHolder probe;
        probe.ReadSection(reader, version);
        // The missions that the campaign goes on with are read now, not after the player has won the one before.
        LevelDescription::CheckFollowing(probe.m_NextLevelName);
    }
    catch (...)
    {
        cProductHolder::Get().GetSequenceCounters() = counters;
        throw;
    }
    cProductHolder::Get().GetSequenceCounters() = counters;
}

void cGameDataHolder::ReadSection(cByteReader& reader, int version)
{
    m_SelectedCampaign = reader.Read<int32_t>();
    m_Difficulty = reader.Read<int32_t>();
    if (version >= LEVEL_NAME_VERSION)
        m_LevelName = reader.ReadZString();
    SetNextLevelName(reader.ReadZString(), "the campaign data");
    m_WinAutomaticly = ReadFlag(reader);
    m_TransferNeededToSave = ReadFlag(reader);
    m_TransferNeededToSelect = ReadFlag(reader);
    m_TransferSquadsNr = reader.Read<int32_t>();
    m_TransferHeroesNr = reader.Read<int32_t>();
    m_AIControllOff = ReadFlag(reader);
    m_CarriedResearchPoints = reader.Read<int32_t>();
    m_PlayerSolarSystem = reader.ReadZString();
    m_PlayerStartPos = reader.Read<tVec3<float>>();
    if (version >= LEVEL_NAME_VERSION)
        m_GameMode = reader.Read<int32_t>();
    ReadRecords(reader, version, m_CarriedGroups);
    ReadRecords(reader, version, m_CarriedHeroes);
    reader.Read<uint32_t>();

    const uint32_t variables = reader.ReadCount(cScriptVariable::MIN_SAVED_SIZE);
    std::vector<cScriptVariable> read(variables);
    for (cScriptVariable& variable : read)
        variable.Read(reader);
    m_SavedVariables = std::move(read);
    m_ReservedTexts = ReadTexts(reader);
    ReadRecords(reader, version, m_Slots);

    m_RandomEvents = version >= RANDOM_EVENTS_VERSION ? reader.Read<int32_t>() : 0;
    if (version >= INVENTIONS_VERSION)
        ReadRecords(reader, version, m_CarriedInventions);
    m_PauseMode = version >= PAUSE_MODE_VERSION ? reader.Read<int32_t>() : 0;
    m_HelpChapters[HELP_SPYING] = version >= SPYING_HELP_VERSION && ReadFlag(reader);
    for (const eHelpChapter chapter : {HELP_PRODUCTION, HELP_RESEARCH})
        m_HelpChapters[chapter] = version >= PRODUCTION_HELP_VERSION && ReadFlag(reader);
    m_CampaignTime = version >= CAMPAIGN_TIME_VERSION ? reader.Read<float>() : 0.0F;
    m_ResearchSpeed = version >= RESEARCH_SETUP_VERSION ? reader.Read<int32_t>() : 1;
    m_RandomHeroes = version < RESEARCH_SETUP_VERSION || ReadFlag(reader);
    m_LoseAutomaticly = version < LOSE_AUTOMATICLY_VERSION || ReadFlag(reader);
    if (!reader.IsAtEnd())
        m_ResearchLimit = reader.Read<int32_t>();
}

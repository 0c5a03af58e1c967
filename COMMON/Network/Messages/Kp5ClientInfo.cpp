#include "COMMON/Network/Messages/Kp5ClientInfo.h"

#include "COMMON/Network/Messages/MessageCatalogue.h"

namespace
{
CString Cut(const CString& text, size_t maxLength)
{
    return CString(std::string_view(text).substr(0, maxLength));
}

struct cFieldReader
{
    void operator()(int32_t& number) const { number = m_Reader.Read<int32_t>(); }
    void operator()(bool& flag) const { flag = m_Reader.Read<uint8_t>() != 0; }
    void operator()(CString& text, size_t maxLength = SIZE_MAX) const { text = Cut(m_Reader.ReadZString(), maxLength); }
    template <class T> void Count(std::vector<T>& list) const { list.resize(m_Reader.ReadCount(sizeof(T))); }

    cByteReader& m_Reader;
};

struct cFieldWriter
{
    void operator()(int32_t number) const { m_Writer.Write(number); }
    void operator()(bool flag) const { m_Writer.Write<uint8_t>(flag); }
    void operator()(const CString& text, size_t maxLength = SIZE_MAX) const
    {
        m_Writer.WriteZString(Cut(text, maxLength));
    }
    template <class T> void Count(const std::vector<T>& list) const
    {
        m_Writer.Write(static_cast<uint32_t>(list.size()));
    }

    cByteWriter& m_Writer;
};

// The functions below give the order of the wire, for reading and writing alike.

void VisitLevel(auto& level, const auto& field)
{
    field(level.m_EmpireCount);
    field(level.m_TeamCount);
    field(level.m_Name);
    field(level.m_Description);
    field(level.m_FileName);
    field(level.m_PlayerOptionsDisabled);
    field(level.m_AINumber);

    field.Count(level.m_Empires);
    for (auto& empire : level.m_Empires)
    {
        field(empire.m_Team);
        field(empire.m_Race);
    }

    field.Count(level.m_FixedOptions);
    for (auto& option : level.m_FixedOptions)
        field(option);
}

void VisitSettings(auto& record, const auto& field)
{
    field(record.m_nSetupMode);
    field(record.m_nDifficulty);
    field(record.m_nCampaignChoice);
    field(record.m_szLevelName, cKp5ClientInfo::MAX_NAME_LENGTH);
    field(record.m_nStartingMoney);
    field(record.m_nRandomEvents);
    field(record.m_nResearchPointLimit);
    field(record.m_nMineralAbundance);
    field(record.m_nTechnicalLevel);
    field(record.m_nPauseMode);
    field(record.m_nAIPlayerCount);
    field(record.m_nAILevel);
    field(record.m_nRandomHeroes);
    field(record.m_nResearchTime);
    VisitLevel(record.m_Level, field);

    for (size_t player = 0; player < cKp5ClientInfo::MAX_AI_PLAYERS; ++player)
    {
        field(record.m_anAIEmpire[player]);
        field(record.m_anAITeam[player]);
        field(record.m_anAIRace[player]);
    }
}

void VisitUpToVersion(auto& record, const auto& field)
{
    field(record.m_szName, cKp5ClientInfo::MAX_NAME_LENGTH);
    field(record.m_bReady);
    field(record.m_nEmpire);
    field(record.m_nTeam);
    field(record.m_nRace);
    field(record.m_nClientID);
    field(record.m_bHost);
    field(record.m_szVersion, cKp5ClientInfo::MAX_VERSION_LENGTH);
}

void VisitAfterVersion(auto& record, const auto& field)
{
    field(record.m_nLevelChecksum);
    field(record.m_nSeed);
    field(record.m_bPauseDenied);
    if (record.m_bHost)
        VisitSettings(record, field);
}
} // namespace

void cKp5ClientInfo::Read(cMessageReader& reader)
{
    const cFieldReader field{reader};
    VisitUpToVersion(*this, field);
    if (m_szVersion == reader.GetCatalogue().GetVersionText())
    {
        VisitAfterVersion(*this, field);
        return;
    }

    // The rest is not to be believed, but whatever follows the record begins behind it.
    cKp5ClientInfo discarded = *this;
    VisitAfterVersion(discarded, field);
}

void cKp5ClientInfo::Write(cByteWriter& writer) const
{
    const cFieldWriter field{writer};
    VisitUpToVersion(*this, field);
    VisitAfterVersion(*this, field);
}

bool cKp5ClientInfo::AcceptFrom(Network::cClientNumber client)
{
    m_nClientID = client;
    return true;
}

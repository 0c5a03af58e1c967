#include "game/Entities/Space/PlanetType.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/StateChecksum.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/RndSelect.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/Planet.h"

#include <optional>
#include <utility>

namespace
{
// The looks are drawn on the channel of planet looks, revolts and growth.
constexpr int LOOK_CHANNEL = 10;

template <class T> T ValueAt(const std::vector<T>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : T{};
}

std::vector<cRace*> RacesByID()
{
    std::vector<cRace*> races;
    for (cRace& race : AllProducts<cRace>())
    {
        const int id = race.m_RaceID;
        if (id < 0)
            continue;
        if (id >= static_cast<int>(races.size()))
            races.resize(id + 1, nullptr);
        races[id] = &race;
    }
    return races;
}
} // namespace

cPlanetType* cPlanetType::FindByName(const CString& name)
{
    for (cPlanetType& type : ProductsNamed<cPlanetType>(name))
        if (type.IsAlive())
            return &type;
    return nullptr;
}

void cPlanetType::RegisterMembers(cMemberTable& members) const
{
    cEntity::RegisterMembers(members);
    members.AddMember("PlanetTypeID", &cPlanetType::m_PlanetTypeID);
    members.AddMember("PopulationModifiers", &cPlanetType::m_PopulationModifiers);
    members.AddMember("ColonisationInventions", &cPlanetType::m_ColonisationInventions);
    members.AddMember("TerraformLevels", &cPlanetType::m_TerraformLevels);
    members.AddMember("TerraformWantedTargetNames", &cPlanetType::m_TerraformWantedTargetNames);
    members.AddMember("TerraformWantedTargets", &cPlanetType::m_TerraformWantedTargets);
    members.AddMember("LooksFile", &cPlanetType::m_LooksFile);
}

uint32_t cPlanetType::GetSyncChecksum() const
{
    uint32_t sum = 0;
    for (int value : m_PopulationModifiers)
        sum ^= StateChecksum(value);
    for (int value : m_TerraformLevels)
        sum ^= StateChecksum(value) * 3u;
    return sum;
}

void cPlanetType::ReadInstanceParameters(const cIASection& section)
{
    cEntity::ReadInstanceParameters(section);
    m_PopulationModifiers.clear();
    m_ColonisationInventions.clear();
    m_TerraformLevels.clear();
    m_TerraformWantedTargetNames.clear();
    for (const cRace* race : RacesByID())
    {
        if (race && race->IsNotMainRace() && race->m_MainRace)
            ReadRace(section, race->GetStringID());
        else
            AppendEmptyRace();
    }
    m_PlanetModelInfos.clear();
    for (const cIASection& look : section.RequireSection("PlanetModelInfo").GetSections())
        m_PlanetModelInfos.emplace_back(look);
}

void cPlanetType::ReadRace(const cIASection& section, const CString& raceName)
{
    const cIASection& race = section.RequireSection(raceName);
    m_PopulationModifiers.push_back(race.RequireItem("PopulationModifier").GetInt(0));
    m_TerraformLevels.push_back(race.RequireItem("TerraformLevel").GetInt(0));
    m_ColonisationInventions.push_back(race.RequireItem("ColonisationInventionNeeded").GetString(0));
    const cIAItem* target = race.GetItem("TerraformWantedTarget");
    m_TerraformWantedTargetNames.push_back(target ? target->GetString(0) : CString());
}

void cPlanetType::AppendEmptyRace()
{
    m_PopulationModifiers.push_back(0);
    m_TerraformLevels.push_back(0);
    m_ColonisationInventions.emplace_back();
    m_TerraformWantedTargetNames.emplace_back();
}

namespace
{
const cIASection& PlanetTypesOfFile()
{
    const cInfAnalyzer& file = cInfAnalyzerServer::Get().Get(cPlanetType::PLANET_TYPES_FILE, "PlanetTypes");
    return file.GetRootSection().RequireSection("Planet types");
}

/// The section of the type of that identifier with its looks, in the level's "Planet types" or null.
const cIASection* TypeWithLooks(const cIASection& root, const CString& stringID)
{
    const cIASection* types = root.GetSection("Planet types");
    const cIASection* type = types ? types->GetSection(stringID.Str()) : nullptr;
    return type && type->HasSection("PlanetModelInfo") ? type : nullptr;
}
} // namespace

void cPlanetType::Startup()
{
    cEntity::Startup();
    m_PlanetModelInfos.clear();
    WithLooksSection([this](const cIASection& type) {
        for (const cIASection& look : type.RequireSection("PlanetModelInfo").GetSections())
            m_PlanetModelInfos.emplace_back(look);
    });
}

bool cPlanetType::HasLooksInFile() const
{
    bool found = false;
    WithLooksSection([&found](const cIASection& type) {
        RequireLookFiles(type);
        found = true;
    });
    return found;
}

std::vector<CString> cPlanetType::LookModelNames() const
{
    std::vector<CString> names;
    for (const cPlanetModelInfo& look : m_PlanetModelInfos)
        names.push_back(look.m_Modelname);
    if (names.empty())
        WithLooksSection([&names](const cIASection& type) {
            for (const cIASection& look : type.GetSectionOrEmpty("PlanetModelInfo").GetSections())
                names.push_back(cPlanetModelInfo(look).m_Modelname);
        });
    return names;
}

namespace
{
cPlanetType::cLooksFiles* currentLooksFiles = nullptr;

/// The level parsed, or null when it is not there or cannot be parsed. The name comes from a save, whose check holds
/// it to the game's folder.
std::unique_ptr<cInfAnalyzer> ParseLooksFile(const CString& path, const CString& askedBy)
{
    if (path.IsEmpty() || !FileExists(path))
        return nullptr;
    try
    {
        return std::make_unique<cInfAnalyzer>(path);
    }
    catch (const cException& error)
    {
        DebugLog.Write("The looks of the planet type '%s' come from %s: %s", askedBy, cPlanetType::PLANET_TYPES_FILE,
                       error.GetText());
        return nullptr;
    }
}
} // namespace

cPlanetType::cLooksFiles::cLooksFiles() : m_Outer(std::exchange(currentLooksFiles, this)) {}

cPlanetType::cLooksFiles::~cLooksFiles()
{
    currentLooksFiles = m_Outer;
}

const cInfAnalyzer* cPlanetType::cLooksFiles::Find(const CString& path, const CString& askedBy)
{
    if (!currentLooksFiles || path.IsEmpty())
        return nullptr;
    auto& parsed = currentLooksFiles->m_Parsed;
    const CString key = MakePathKey(path.View());
    auto found = parsed.find(key);
    if (found == parsed.end())
        found = parsed.emplace(key, ParseLooksFile(path, askedBy)).first;
    return found->second.get();
}

void cPlanetType::WithLooksSection(const std::function<void(const cIASection&)>& use) const
{
    // A level that is gone, or no longer reads or describes the type, leaves its looks to the planet types file.
    std::unique_ptr<cInfAnalyzer> own;
    const cInfAnalyzer* level = cLooksFiles::Find(m_LooksFile, m_StringID);
    if (!level && !currentLooksFiles)
        level = (own = ParseLooksFile(m_LooksFile, m_StringID)).get();
    if (const cIASection* type = level ? TypeWithLooks(level->GetRootSection(), m_StringID) : nullptr)
        use(*type);
    else if (const cIASection* known = PlanetTypesOfFile().GetSection(m_StringID.Str());
             known && known->HasSection("PlanetModelInfo"))
        use(*known);
}

void cPlanetType::RequireLookFiles(const cIASection& section)
{
    if (const cIASection* looks = section.GetSection("PlanetModelInfo"))
        for (const cIASection& look : looks->GetSections())
            cPlanetModelInfo::RequireFiles(look);
}

void cPlanetType::ReadPlanetModelInfos(const cIASection& planetTypes)
{
    m_PlanetModelInfos.clear();
    const cIASection& type = planetTypes.RequireSection(m_StringID);
    for (const cIASection& look : type.RequireSection("PlanetModelInfo").GetSections())
        m_PlanetModelInfos.emplace_back(look);
}

void cPlanetType::StartScenario()
{
    m_ScenarioStarted = true;
    m_TerraformWantedTargets.clear();
    for (const CString& name : m_TerraformWantedTargetNames)
        m_TerraformWantedTargets.push_back(name.IsEmpty() ? nullptr : FindByName(name));
}

int cPlanetType::RaceIndexOf(const cEmpire& empire) const
{
    const cRace* race = empire.GetRace();
    return race ? race->m_RaceID : -1;
}

float cPlanetType::GetPopulationModifier(const cEmpire& empire) const
{
    return static_cast<float>(ValueAt(m_PopulationModifiers, RaceIndexOf(empire)));
}

cInvention* cPlanetType::GetColonisationInvention(const cEmpire& empire) const
{
    const CString name = ValueAt(m_ColonisationInventions, RaceIndexOf(empire));
    return name.IsEmpty() ? nullptr : cPlanet::FindInventionOfEmpire(name, &empire);
}

int cPlanetType::GetTerraformLevel(const cEmpire& empire) const
{
    return ValueAt(m_TerraformLevels, RaceIndexOf(empire));
}

cPlanetType* cPlanetType::GetTerraformWantedTarget(const cEmpire& empire) const
{
    return ValueAt(m_TerraformWantedTargets, RaceIndexOf(empire));
}

cPlanetModelInfo cPlanetType::GetPlanetModelInfo(const CString& name) const
{
    if (name.IsEmpty())
        return GetNonSpecialPlanetModelInfo();
    for (const cPlanetModelInfo& info : m_PlanetModelInfos)
        if (StringEqualsNoCase(info.m_Name, name))
            return info;
    LogWarning("Planet model info '" + name + "' not exists in planet type '" + m_StringID + "'");
    return GetNonSpecialPlanetModelInfo();
}

cPlanetModelInfo cPlanetType::GetNonSpecialPlanetModelInfo() const
{
    cRndSelect select(LOOK_CHANNEL);
    const cPlanetModelInfo* chosen = nullptr;
    for (const cPlanetModelInfo& info : m_PlanetModelInfos)
        if (!info.m_IsSpecialPlanetInfo && select.Offer())
            chosen = &info;
    if (chosen)
        return *chosen;
    LogWarning(CStringFormat("There is no not special planet info in PlanetTypes.inf in planet type '%s'. "
                             "PlanetModelInfos.GetLength(): %d VoltNotSpecialInfo: 0",
                             m_Name.c_str(), static_cast<int>(m_PlanetModelInfos.size())));
    return m_PlanetModelInfos.empty() ? cPlanetModelInfo() : m_PlanetModelInfos.front();
}

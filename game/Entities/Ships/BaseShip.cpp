#include "game/Entities/Ships/BaseShip.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"

#include <array>

namespace
{
bool RequireFlag(const cIASection& section, std::string_view key)
{
    return section.RequireItem(key).GetBool();
}

void ReadOptionalFlag(const cIASection& section, std::string_view key, bool& flag)
{
    if (const cIAItem* item = section.GetItem(key))
        flag = item->GetBool();
}
} // namespace

void cBaseShip::ReadParameters(const cIASection& section)
{
    cBaseMobileEntity::ReadParameters(section);
    ReadCapabilities(section);
    m_ClassSize = section.RequireItem("ClassSize").GetInt();
    m_FastSelectionGroup = section.RequireItem("FastSelectionGroup").GetInt();
    // The kind indexes the counts kept per kind, so a type outside them is refused like one without the key.
    if (m_FastSelectionGroup < 0 || m_FastSelectionGroup >= FAST_SELECTION_GROUPS)
        throw cException(CStringFormat("Section [%s] of '%s' has FastSelectionGroup %d, outside 0 to %d",
                                       section.GetName(), section.GetFileName(), m_FastSelectionGroup,
                                       FAST_SELECTION_GROUPS - 1));
    m_SpeedAcceleration = section.RequireItem("SpeedAcceleration").GetFloat();
    m_RotateSpeed = section.RequireItem("RotateSpeed").GetFloat();
    m_RollSpeed = section.RequireItem("RollSpeed").GetFloat();
    section.Read("RadarRange", m_RadarRange);
    section.Read("MineDeployRange", m_MineDeployRange);
    m_MaxGroupSize = section.RequireItem("MaxGroupSize").GetInt();
    ReadFormations(section);
    ReadEffects(section);
    ReadBaseRates(section);
}

void cBaseShip::ReadCapabilities(const cIASection& section)
{
    struct cFlagKey
    {
        std::string_view m_Key;
        bool cBaseShip::*m_Flag;
    };
    // The file's order, which is also the order in which a missing key is noticed.
    static constexpr std::array<cFlagKey, 7> baseFlags = {{
        {"AttackCapable", &cBaseShip::m_AttackCapable},
        {"MoveCapable", &cBaseShip::m_MoveCapable},
        {"ReloadBase", &cBaseShip::m_ReloadBase},
        {"RepairBase", &cBaseShip::m_RepairBase},
        {"JumpBase", &cBaseShip::m_JumpBase},
        {"MineBase", &cBaseShip::m_MineBase},
        {"WreckageBase", &cBaseShip::m_WreckageBase},
    }};
    static constexpr std::array<cFlagKey, 16> requiredFlags = {{
        {"MilitaryBase", &cBaseShip::m_MilitaryBase},
        {"SupplyShip", &cBaseShip::m_SupplyShip},
        {"Reloadable", &cBaseShip::m_Reloadable},
        {"Repairable", &cBaseShip::m_Repairable},
        {"JumpCapable", &cBaseShip::m_JumpCapable},
        {"SelfDeployable", &cBaseShip::m_SelfDeployable},
        {"MineDeployer", &cBaseShip::m_MineDeployer},
        {"Colonization", &cBaseShip::m_Colonization},
        {"PopulationTransporter", &cBaseShip::m_PopulationTransporter},
        {"JumpNodeInhibitor", &cBaseShip::m_JumpNodeInhibitor},
        {"JumpNodeSignaller", &cBaseShip::m_JumpNodeSignaller},
        {"AttackableByAI", &cBaseShip::m_AttackableByAI},
        {"Sneak", &cBaseShip::m_Sneak},
        {"PlayerCanCommand", &cBaseShip::m_PlayerCanCommand},
        {"SpecialMove", &cBaseShip::m_SpecialMove},
        {"SelectionSound", &cBaseShip::m_SelectionSound},
    }};

    for (const cFlagKey& flag : baseFlags)
        this->*flag.m_Flag = RequireFlag(section, flag.m_Key);
    m_Probe = false;
    ReadOptionalFlag(section, "Probe", m_Probe);
    ReadOptionalFlag(section, "RadarRangeForceVisible", m_RadarRangeForceVisible);
    ReadOptionalFlag(section, "VarekShip", m_VarekShip);
    ReadOptionalFlag(section, "VarekCommCenter", m_VarekCommCenter);
    for (const cFlagKey& flag : requiredFlags)
        this->*flag.m_Flag = RequireFlag(section, flag.m_Key);
}

void cBaseShip::ReadFormations(const cIASection& section)
{
    const cIASection* formations = section.GetSection("Formations");
    if (!formations)
        return;
    for (const cIAItem& item : formations->GetItems())
        if (const cFormation* formation = cFormationTable::Get().FindByName(item.GetString()))
            m_Formations.push_back(formation);
}

void cBaseShip::ReadEffects(const cIASection& section)
{
    struct cEffectKey
    {
        std::string_view m_Key;
        const char* m_Slot;
        int cBaseShip::*m_Index;
    };
    static constexpr std::array<cEffectKey, 6> effects = {{
        {"MiningEffect", "Ship::Mining", &cBaseShip::m_MiningEffect},
        {"TractorEffect", "Ship::Tractor", &cBaseShip::m_TractorEffect},
        {"ProductionBeginEffect", "Ship::ProductionBegin", &cBaseShip::m_ProductionBeginEffect},
        {"ProductionEndEffect", "Ship::ProductionEnd", &cBaseShip::m_ProductionEndEffect},
        {"TeleportInEffect", "Ship::TeleportIn", &cBaseShip::m_TeleportInEffect},
        {"TeleportOutEffect", "Ship::TeleportOut", &cBaseShip::m_TeleportOutEffect},
    }};

    for (const cEffectKey& effect : effects)
    {
        const cIAItem* item = section.GetItem(effect.m_Key);
        if (!item || item->GetString().IsEmpty())
            continue;
        const bool preload = item->HasValue(1) && item->GetBool(1);
        this->*effect.m_Index = m_EffectDefinitions->AddEffectSlot(effect.m_Slot, item->GetString(), preload);
    }
}

void cBaseShip::ReadBaseRates(const cIASection& section)
{
    // A type that is no base keeps zeros even when its file names the rates.
    m_RepairRate = 0;
    m_RepairDistance = 0;
    if (m_RepairBase)
    {
        m_RepairRate = section.RequireItem("RepairRate").GetFloat();
        m_RepairDistance = section.RequireItem("RepairDistance").GetFloat();
    }
    m_ResCollectRate = 0;
    m_ResCollectDistance = 0;
    if (m_WreckageBase)
    {
        m_ResCollectRate = section.RequireItem("ResCollectRate").GetFloat();
        m_ResCollectDistance = section.RequireItem("ResCollectDistance").GetFloat();
    }
}

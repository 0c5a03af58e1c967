#include "game/Entities/Special/SMC.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/Entities/Special/KindKeys.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/Pods/Pod.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int MARINE_CHANNEL = 23;
constexpr int WAVES = 4;
constexpr int NONE = -1;
constexpr int FIXED_100 = -2;

/// The demolition chance of a wave by the group's rank: NONE is 0, FIXED_100 is 100, other entries have the group's
/// demolition modifier added.
constexpr int WAVE_CHANCES[9][WAVES] = {
    {NONE, NONE, 40, 80},    {NONE, NONE, 45, 85},      {NONE, 20, 50, 90},
    {NONE, 25, 55, 95},      {NONE, 30, 60, FIXED_100}, {NONE, 35, 65, FIXED_100},
    {20, 40, 70, FIXED_100}, {25, 45, 75, FIXED_100},   {30, 50, 80, FIXED_100},
};

int WaveChance(int rank, int wave, float modifier)
{
    // Ranks beyond the table use its last row.
    const int row = std::clamp(rank, 1, 9) - 1;
    const int entry = WAVE_CHANCES[row][wave];
    if (entry == NONE)
        return 0;
    if (entry == FIXED_100)
        return 100;
    return static_cast<int>(static_cast<float>(entry) + modifier);
}

void ReadCarrierKeys(const cIASection& section, int& revoting, int& morale, int& mariners, int& successXP)
{
    ReadKindKey(section, "RevotingChanche", revoting);
    ReadKindKey(section, "Morale", morale);
    ReadKindKey(section, "MarinerNr", mariners);
    ReadKindKey(section, "SuccessXP", successXP);
}
} // namespace

void cBaseSMC::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    ReadCarrierKeys(section, m_RevotingChanche, m_Morale, m_MarinerNr, m_SuccessXP);
}

void cSMC::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    const auto& type = static_cast<const cBaseSMC&>(base);
    m_RevotingChanche = type.m_RevotingChanche;
    m_Morale = type.m_Morale;
    m_MarinerNr = type.m_MarinerNr;
    m_SuccessXP = type.m_SuccessXP;
}

void cSMC::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    const auto& type = static_cast<const cBaseSMC&>(Type());
    m_RevotingChanche = type.m_RevotingChanche;
    m_Morale = type.m_Morale;
    m_MarinerNr = type.m_MarinerNr;
    m_SuccessXP = type.m_SuccessXP;
    ReadCarrierKeys(section, m_RevotingChanche, m_Morale, m_MarinerNr, m_SuccessXP);
}

void cSMC::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cSMC::m_Time);
    members.AddMember("DistanceMultiplier", &cSMC::m_DistanceMultiplier);
    members.AddMember("Target", &cSMC::m_Target);
    members.AddCallback<&cSMC::OnArrival>("OnArrival");
}

void cSMC::StartScenario()
{
    cShip::StartScenario();
    if (cGroup* group = GetGroup())
        group->GetEvents().Add(cEvent::Make<&cSMC::OnArrival>(ENTITY_EVENT_ARRIVED, this));
}

uint32_t cSMC::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    if (IsAlive() && !(m_Group && m_Group->m_DisableAIControl))
    {
        PROFILE_SCOPE("Entity", "SMC_ControllerRefreshRare");
    }
    return 0;
}

void cSMC::OnArrival()
{
    // An attack's arrival repeats every second; a carrier already on its way down must not land again.
    cGroup* group = GetGroup();
    if (!group || !IsAlive())
        return;
    auto* planet = KindCast<cPlanet>(group->GetController().m_TargetEntity);
    if (!planet)
        return;
    const int rank = group->m_Rank;
    if (planet->GetBuildingCount() > 0)
    {
        const float modifier = group->GetModifier(MODIFIER_DEMOLISH_BUILDING);
        std::vector<CString> demolished;
        float defense = planet->GetModifierEntry(MODIFIER_MARINE_DEFENSE).m_Local;
        for (int wave = 0; wave < WAVES; ++wave)
        {
            if (defense >= 100)
                break;
            defense = planet->GetModifierEntry(MODIFIER_MARINE_DEFENSE).m_Local;
            const auto chance = static_cast<float>(WaveChance(rank, wave, modifier));
            int fallen = -1;
            for (int i = 0; i < planet->GetBuildingCount(); ++i)
                if (static_cast<float>(Random(MARINE_CHANNEL, 0, 100)) < chance - chance * defense / 100)
                    fallen = i;
            if (fallen < 0)
                continue;
            if (const cInvention* invention = planet->GetBuildings()[static_cast<size_t>(fallen)]->m_BuildingInvention)
                demolished.push_back(invention->GetName());
            planet->DestroyBuilding_SP(fallen);
            planet->ColonyAttack();
        }
        CString report;
        for (auto name = demolished.rbegin(); name != demolished.rend(); ++name)
            report += "#b#" + *name;
        report = Translate(report.c_str());
        const std::vector<CString> arguments{planet->GetName(), report};
        if (m_Owner && m_Owner == OwnEmpire())
            AddAdvisorMessage("GAMESTUFF_044", arguments);
        if (planet->GetOwner() && planet->GetOwner() == OwnEmpire())
            AddAdvisorMessage("GAMESTUFF_044target", arguments);
    }
    // Landing ends the carrier: what follows reads only the planet and the values kept here.
    const int revoting = m_RevotingChanche;
    const auto morale = static_cast<float>(m_Morale);
    cSpecialActs::Count(cSpecialActs::MARINE_LANDING);
    LandOnPlanet(*planet);
    if (Random(MARINE_CHANNEL, 0, 100) < revoting * rank)
        planet->m_Morale = morale;
}

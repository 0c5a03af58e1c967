#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/Settings/GameParameters.h"

namespace
{
int ScaledWait(float seconds, float multiplier)
{
    return FloatToInt(seconds * multiplier);
}

CString LowerCase(CString text)
{
    text.MakeLower();
    return text;
}

} // namespace

bool cAIEmpire::IsMerchantType(const CString& typeName)
{
    const CString upper = StringToUpper(typeName.View());
    return upper == "IPMERCHANT" || upper == "ISMERCHANT";
}

bool cAIEmpire::IsDiplomatType(const CString& typeName)
{
    return StringToUpper(typeName.View()) == "DIPLOMAT";
}

void cAIEmpire::ReadInstanceParameters(const cIASection& section)
{
    const cGameParameters& parameters = cGameParameters::Get();
    const float multiplier = parameters.AIWaitTimeBeforeFirstAttackMultiplier;
    m_AIWaitTimeBeforeFirstAttackWatchful = ScaledWait(parameters.AIWaitTimeBeforeFirstAttackEasy, multiplier);
    m_AIWaitTimeBeforeFirstAttackNormal = ScaledWait(parameters.AIWaitTimeBeforeFirstAttackMedium, multiplier);
    m_AIWaitTimeBeforeFirstAttackKamikaze = ScaledWait(parameters.AIWaitTimeBeforeFirstAttackDifficult, multiplier);

    const cIASection* settings = section.GetSection("AISettings");
    if (!settings)
        return;
    if (const cIASection* waits = settings->GetSection("WaitTimeBeforeFirstAttack"))
    {
        // The level gives whole seconds; the multiplier scales them.
        const std::pair<const char*, int*> keys[] = {{"Easy", &m_AIWaitTimeBeforeFirstAttackWatchful},
                                                     {"Medium", &m_AIWaitTimeBeforeFirstAttackNormal},
                                                     {"Difficult", &m_AIWaitTimeBeforeFirstAttackKamikaze}};
        for (const auto& [key, wait] : keys)
            if (const cIAItem* item = waits->GetItem(key))
                *wait = ScaledWait(static_cast<float>(FloatToInt(item->GetFloat())), multiplier);
    }
    if (const cIAItem* diplomatic = settings->GetItem("EnableDiplomatic");
        diplomatic && FloatToInt(diplomatic->GetFloat()))
        m_EnableDiplomatic = true;
    if (const cIAItem* mode = settings->GetItem("Mode"))
    {
        const CString wanted = LowerCase(mode->GetString());
        const cIAItem* guard = settings->GetItem("GuardSystem");
        const cIAItem* occupy = settings->GetItem("OccupancySystem");
        const cIAItem* attack = settings->GetItem("AttackEmpire");
        if (wanted == "guardsystem" && guard)
        {
            m_GuardSystemName = guard->GetString();
            m_WantMode = MODE_GUARD;
        }
        else if (wanted == "occupancysystem" && occupy)
        {
            m_OccupancySystemName = occupy->GetString();
            m_WantMode = MODE_OCCUPY;
        }
        else if (wanted == "occupancy")
            m_WantMode = MODE_OCCUPANCY;
        else if (wanted == "attackempire" && attack)
        {
            m_KillEmpireName = attack->GetString();
            m_WantMode = MODE_ATTACK;
        }
    }
    if (const cIAItem* points = settings->GetItem("CompletedResearchPoints"))
        m_CompletedResearchPoints = points->GetFloat();
    if (const cIAItem* list = settings->GetItem("ResearchList"))
        m_ResearchList = LowerCase(list->GetString());
}

void cAIEmpire::CountUnits(cGroup* skip)
{
    m_JumpNodeSignallerNr = 0;
    m_JumpNodeInhibitorNr = 0;
    for (bool* flag : {&m_FighterShip, &m_MerchantShip, &m_SpyShip, &m_ColonyShip, &m_MiningShip, &m_MineLayerShip,
                       &m_WreckRecycler, &m_DiplomatShip})
        *flag = false;
    m_ColonyKatNr = 0;

    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        const cProduction* production = planet.GetProduction();
        if (planet.GetOwner() != m_OwnerEmpire || !planet.IsAlive() || !production)
            continue;
        for (int i = production->GetItemCount() - 1; i >= 0; --i)
        {
            const cInvention* invention = production->GetItem(i)->m_Invention;
            const cBaseShip* type = invention ? invention->GetShipBase() : nullptr;
            if (!type || (invention->m_ProductionCategory != 1 && invention->m_ProductionCategory != 2))
                continue;
            m_MineLayerShip = m_MineLayerShip || type->m_MineDeployer;
            m_WreckRecycler = m_WreckRecycler || type->m_WreckageBase;
            m_DiplomatShip = m_DiplomatShip || IsDiplomatType(type->GetTypeName());
            m_MerchantShip = m_MerchantShip || IsMerchantType(type->GetTypeName());
            m_MiningShip = m_MiningShip || type->m_MineBase;
            m_ColonyShip = m_ColonyShip || type->m_Colonization;
            m_JumpNodeSignallerNr += type->m_JumpNodeSignaller ? 1 : 0;
            m_JumpNodeInhibitorNr += type->m_JumpNodeInhibitor ? 1 : 0;
        }
    }

    m_GroupCounts.fill(0);
    for (cGroup* group : cAIManager::Get().GetGroupsOfEmpire(*m_OwnerEmpire))
    {
        if (group == skip)
            continue;
        // The kind comes from ship data; a value outside the counted kinds is not counted.
        if (group->m_FastSelectionGroup >= 0 && group->m_FastSelectionGroup < GROUP_COUNT_KINDS)
            ++m_GroupCounts[static_cast<size_t>(group->m_FastSelectionGroup)];
        m_JumpNodeSignallerNr += group->m_JumpNodeSignaller ? 1 : 0;
        m_JumpNodeInhibitorNr += group->m_JumpNodeInhibitor ? 1 : 0;
        if (const cShip* first = group->GetFirstShip())
        {
            m_MerchantShip = m_MerchantShip || first->IsKindOf<cTrader>();
            m_DiplomatShip = m_DiplomatShip || first->IsKindOf<cDiplomat>();
            m_SpyShip = m_SpyShip || first->IsKindOf<cSpy>();
        }
        m_ColonyShip = m_ColonyShip || group->m_Colonization;
        m_MiningShip = m_MiningShip || group->m_MineBase;
        m_MineLayerShip = m_MineLayerShip || group->m_MineDeployer;
        m_WreckRecycler = m_WreckRecycler || group->m_WreckageBase;
        m_FighterShip = m_FighterShip || group->m_ClassSize == m_FighterFleetSize;
        cEventHolder& events = group->GetEvents();
        events.Remove<&cAIEmpire::OnEntityDeath>(ENTITY_EVENT_DESTROYED, this);
        events.Add(cEvent::Make<&cAIEmpire::OnEntityDeath>(ENTITY_EVENT_DESTROYED, this, group));
    }
}

void cAIEmpire::WatchPlanetProduction(cPlanet& planet, const cEmpire* owner)
{
    // The production queue fires the planet's owner-change event when it finishes an item.
    cEventHolder& events = planet.GetEvents();
    for (const int event : {PLANET_EVENT_OWNER_CHANGED, int{ENTITY_EVENT_CHANGED}})
        events.Remove<&cAIEmpire::OnProductionFinished>(event, this);
    if (owner != m_OwnerEmpire || !owner || !owner->IsComputerPlayer())
        return;
    for (const int event : {PLANET_EVENT_OWNER_CHANGED, int{ENTITY_EVENT_CHANGED}})
    {
        events.Add(cEvent::Make<&cAIEmpire::OnProductionFinished>(event, this, &planet));
        events.Purge();
    }
}

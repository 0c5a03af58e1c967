#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/Version.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireContext.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/Pods/Pod.h"
#include "game/Pods/PodServer.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"
#include <algorithm>
#include <filesystem>

using namespace EmpireContext;

int cEmpire::GetRelation(const cEmpire& other) const
{
    const int* relation = EntryAt(m_EmpireRelationArray, other.m_EmpireID);
    return relation ? *relation : RELATION_NEUTRAL;
}

int cEmpire::GetWantedRelation(const cEmpire& other) const
{
    const int* relation = EntryAt(m_EmpireRelationWantedArray, other.m_EmpireID);
    return relation ? *relation : RELATION_NEUTRAL;
}

void cEmpire::StoreRelation(int empireIndex, int relation)
{
    if (int* entry = EntryAt(m_EmpireRelationArray, empireIndex))
        *entry = relation;
    m_AlliesArray.clear();
    const int count = std::min(static_cast<int>(WorldEmpires().size()), static_cast<int>(m_EmpireRelationArray.size()));
    for (int i = 0; i < count; ++i)
    {
        if (m_EmpireRelationArray[static_cast<size_t>(i)] == RELATION_ALLIANCE)
            m_AlliesArray.push_back(i);
    }
}

void cEmpire::SetRelation(cEmpire& other, int relation, bool silent)
{
    const cEmpire* ownerless = GetOwnerlessEmpire();
    if (relation == RELATION_WAR && (&other == ownerless || this == ownerless))
        return;
    const int old = GetRelation(other);
    if (old == relation)
        return;
    const cEmpire* local = LocalEmpire();
    if ((local == &other || local == this) && &other != this && !silent && &other != ownerless && IsRealEmpire() &&
        other.IsRealEmpire())
    {
        const CString& name = local == this ? other.m_Name : m_Name;
        const char* key = relation == RELATION_ALLIANCE                              ? "ING_22"
                          : relation == RELATION_WAR                                 ? "ING_20"
                          : relation == RELATION_NEUTRAL && old == RELATION_ALLIANCE ? "ING_23"
                          : relation == RELATION_NEUTRAL && old == RELATION_WAR      ? "ING_21"
                                                                                     : nullptr;
        if (key)
            cMessages::Get().Add(key, {name}, nullptr, 0);
    }
    StoreRelation(other.m_EmpireID, relation);
    other.StoreRelation(m_EmpireID, relation);
    if (relation != RELATION_WAR)
        FireChangedOnPlanetsAndGroups();
}

void cEmpire::FireChangedOnPlanetsAndGroups()
{
    for (cPlanet* planet : AllProducts<cPlanet>().Collect())
    {
        if (planet->IsAlive() && planet->GetOwner() == this)
            planet->FireChanged(ENTITY_PARAM_ALL);
    }
    for (cGroup* group : AllProducts<cGroup>().Collect())
    {
        if (group->IsAlive() && group->GetOwner() == this)
            group->FireChanged(ENTITY_PARAM_ALL);
    }
}

void cEmpire::SetWantedRelation(cEmpire& other, int relation, bool silent)
{
    int* wish = EntryAt(m_EmpireRelationWantedArray, other.m_EmpireID);
    if (!wish || *wish == relation)
        return;
    const int current = GetRelation(other);
    if (IsNetworkSession() && &other == LocalEmpire() && &other != this && !silent && &other != GetOwnerlessEmpire())
    {
        const char* key = current == RELATION_WAR && relation == RELATION_NEUTRAL        ? "DIPLOMACY_01"
                          : current < RELATION_ALLIANCE && relation == RELATION_ALLIANCE ? "DIPLOMACY_02"
                                                                                         : nullptr;
        if (key)
            cMessages::Get().Add(key, {m_Name}, nullptr, 0);
    }
    *wish = relation;
}

void cEmpire::ApplyRelationNames(std::vector<CString>& names, int relation)
{
    while (!names.empty())
    {
        const CString name = names.front();
        names.front() = names.back();
        names.pop_back();
        cEmpire* found = FindEmpireNamed(name);
        if (!found)
        {
            LogWarning("'" + name + "' not exists in relation settings");
            continue;
        }
        const int contradicting = relation == RELATION_NEUTRAL ? RELATION_ALLIANCE : RELATION_NEUTRAL;
        if (GetRelation(*found) == contradicting || found == this)
            LogWarning("The relations between '" + m_StringID + "' and '" + found->m_StringID + "' are ambigous");
        SetRelation(*found, relation, true);
        SetWantedRelation(*found, relation, true);
        found->SetWantedRelation(*this, relation, true);
    }
}

void cEmpire::ApplyRelationSettings()
{
    StoreRelation(m_EmpireID, RELATION_ALLIANCE);
    ApplyRelationNames(m_NeutralNames, RELATION_NEUTRAL);
    ApplyRelationNames(m_AlliedNames, RELATION_ALLIANCE);
    if (cEmpire* ownerless = GetOwnerlessEmpire())
    {
        SetRelation(*ownerless, RELATION_NEUTRAL, true);
        SetWantedRelation(*ownerless, RELATION_NEUTRAL, true);
        ownerless->SetWantedRelation(*this, RELATION_NEUTRAL, true);
    }
}

bool cEmpire::IsKnownRealEmpire() const
{
    const cEmpire* local = LocalEmpire();
    const uint8_t* known = local ? EntryAt(m_EmpireKnowArray, local->m_EmpireID) : nullptr;
    return IsRealEmpire() && known && *known != 0;
}

bool cEmpire::CanSeeInfoOf() const
{
    if (Parameters().PlayerCanSeeInfo || DebugAllViewMode != 0)
        return true;
    const cEmpire* local = LocalEmpire();
    if (local && GetRelation(*local) == RELATION_ALLIANCE)
        return true;
    if (!m_CanSeeInfo || !IsRealEmpire())
        return false;
    if (local == this)
        return true;
    const float* time = local ? EntryAt(m_EmpireInfoTimeArray, local->m_EmpireID) : nullptr;
    return time && *time > 0.0F;
}

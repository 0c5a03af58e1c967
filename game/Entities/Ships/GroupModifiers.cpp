#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIGroup.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SurfacePod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

#include <cmath>

namespace
{
constexpr const char* TRACE_FILE = "GroupModifiers.cpp";

/// The strategic fields that change a group's values, in the order in which they are applied.
constexpr int STRATEGIC_FIELD_CLASSES[] = {98, 91, 93, 38};

/// A maximum that moves by less than this leaves the ships' hit points alone.
constexpr float MAX_HP_TOLERANCE = 0.05f;

void AddTable(std::array<float, MODIFIER_TYPE_COUNT>& table, const std::vector<float>& values)
{
    const size_t count = std::min(values.size(), table.size());
    for (size_t t = 0; t < count; ++t)
        table[t] += values[t];
}
} // namespace

float cGroup::GetModifier(int modifierType) const
{
    return IsValidModifierType(modifierType) ? m_Modifiers[modifierType] : 0.0f;
}

bool cGroup::RecalculateModifiers()
{
    const cShip* first = GetFirstShip();
    const float oldMax = first ? first->GetMaxHP() : 0.0f;
    const bool changed = RebuildModifierTable();
    if (changed)
        UpdateShipPods();
    ApplyHitPointChange(oldMax);
    UpdateVarekStranding();
    return changed;
}

void cGroup::RecalculateLoadedModifiers()
{
    RebuildModifierTable();
    UpdateVarekStranding();
}

bool cGroup::RebuildModifierTable()
{
    const cShip* first = GetFirstShip();
    if (m_RankSkill)
        if (const cHeroSkill* definition = cHeroSkillServer::Get().FindSkill(m_RankSkill->m_Name))
            m_RankSkill->ScaleFrom(*definition, static_cast<float>(m_Rank));

    m_PreviousModifiers = m_Modifiers;
    m_Modifiers.fill(0.0f);
    if (m_Owner)
        AddTable(m_Modifiers, m_Owner->m_Modifiers);
    if (first && first->m_Invention)
        AddTable(m_Modifiers, first->m_Invention->m_Modifiers);
    AddHeroModifiers();
    if (m_RankSkill)
        for (const tProductPtr<cModifierPair>& pair : m_RankSkill->GetPairs())
            pair->AddTo(m_Modifiers);
    if (GetSolarSystemID() >= 0)
    {
        std::vector<float> fields(m_Modifiers.begin(), m_Modifiers.end());
        for (int fieldClass : STRATEGIC_FIELD_CLASSES)
            cStrategicEntity::ApplyStrategicFields(fieldClass, GetSolarSystem(), GetPosition(), fields);
        std::copy(fields.begin(), fields.end(), m_Modifiers.begin());
    }

    return m_PreviousModifiers != m_Modifiers;
}

void cGroup::UpdateShipPods()
{
    for (cShip* ship : m_Members)
        for (const tProductPtr<cPod>& pod : ship->GetPods())
            if (pod)
                pod->UpdateFromInvention();
}

void cGroup::AddHeroModifiers()
{
    for (const cHero& hero : AllProducts<cHero>())
    {
        if (hero.GetOwner() != m_Owner || !hero.IsAlive() || hero.m_NoMoneyForUpkeep ||
            hero.m_AssignMode == HERO_FREE || !hero.m_AssignSpaceEntity || hero.IsInjured() || hero.IsEnroute())
            continue;
        if (hero.m_AssignSpaceEntity == this)
            AddTable(m_Modifiers, hero.m_LocalModifiers);
        else if (hero.m_AssignSpaceEntity->GetSolarSystemID() == GetSolarSystemID())
            AddTable(m_Modifiers, hero.m_SystemModifiers);
        else
            AddTable(m_Modifiers, hero.m_EmpireModifiers);
    }
}

void cGroup::ApplyHitPointChange(float oldMax)
{
    const cShip* first = GetFirstShip();
    if (!first)
        return;
    const float newMax = first->GetMaxHP();
    if (std::abs(newMax - oldMax) <= MAX_HP_TOLERANCE)
        return;
    for (cShip* ship : std::vector<cShip*>(m_Members))
    {
        const float change = ship->GetMaxHP() - oldMax;
        ship->AddHP(change);
        if (IsInBattle())
            continue;
        for (const tProductPtr<cPod>& pod : ship->GetPods())
            if (auto* surface = KindCast<cSurfacePod>(pod.get()))
            {
                surface->RepairHP(change, 100);
                MultiLog.Write("RHP: %s %d", TRACE_FILE, __LINE__);
            }
    }
}

void cGroup::UpdateVarekStranding()
{
    const cShip* first = GetFirstShip();
    if (!first || !first->IsVarekShip() || m_ProductionTarget)
        return;
    bool found = false;
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.m_Owner == m_Owner && group.IsAlive() && !group.m_ProductionTarget && group.GetFirstShip() &&
            group.m_Deployed && group.GetFirstShip()->IsVarekCommCenter())
        {
            found = true;
            break;
        }
    SetDisabled(!found);
    SetStranded(!found);
}

float cGroup::GetRadarRange() const
{
    const cShip* first = GetFirstShip();
    if (!first)
        return 0;
    if (m_MilitaryBase)
        return std::sqrt(first->m_MaxWeaponReachSq);
    return (GetModifier(MODIFIER_SHIP_VIEW) * 0.01f + 1) * first->Type().m_RadarRange *
           (GetModifier(MODIFIER_SHIP_VIEW_2) * 0.01f + 1);
}

float cGroup::GetValue() const
{
    float sum = 0;
    for (const cShip* ship : m_Members)
        if (ship->m_Invention)
            sum += ship->GetHPPercent() * ship->m_Invention->m_FullProductionCost * 0.01f;
    return sum * cGameParameters::Get().WreckageValueMultiplier;
}

// Speed.

void cGroup::SetMaxSpeed(float speed)
{
    for (cShip* ship : m_Members)
    {
        ship->m_MaxSpeed = speed;
        ship->m_NoAccelerationMode = false;
    }
}

void cGroup::SetMaxSpeedNoAcceleration(float speed)
{
    for (cShip* ship : m_Members)
    {
        ship->m_MaxSpeed = speed;
        ship->m_NoAccelerationMode = true;
    }
}

void cGroup::RestoreMaxSpeed()
{
    const cShip* first = GetFirstShip();
    if (!first)
        return;
    const float speed = first->GetBaseSpeed();
    SetMaxSpeed(speed);
}

float cGroup::GetMaxSpeed() const
{
    const cShip* first = GetFirstShip();
    return first ? first->GetMaxSpeed() : 0;
}

float cGroup::GetFirstShipBaseSpeed() const
{
    const cShip* first = GetFirstShip();
    return first ? first->GetBaseSpeed() : 0;
}

float cGroup::GetMaxGroupSize() const
{
    const cShip* first = GetFirstShip();
    if (!first)
        return 0;
    float size = static_cast<float>(first->Type().m_MaxGroupSize);
    if (first->GetClassSize() == 1)
        size += GetModifier(MODIFIER_FORMATION_TRAINING);
    return size;
}

// Geometry.

tVec3<float> cGroup::GetCenterPosition() const
{
    if (m_Members.empty())
        return {0, 0, 0};
    tVec3<float> sum{0, 0, 0};
    for (const cShip* ship : m_Members)
        sum += ship->GetPosition();
    return sum / static_cast<float>(m_Members.size());
}

void cGroup::CenterOnShips()
{
    SetPosition(GetCenterPosition());
}

tVec3<float> cGroup::GetVelocity() const
{
    const cShip* first = GetFirstShip();
    return first ? first->GetVelocity() : tVec3<float>{0, 0, 0};
}

float cGroup::GetSpeed() const
{
    const cShip* first = GetFirstShip();
    return first ? first->GetSpeed() : 0;
}

float cGroup::GetDrivePercent() const
{
    return m_DriveAverage;
}

tVec3<float> cGroup::GetPredictedPosition() const
{
    const cSpaceEntity* target = m_Controller->m_TargetEntity;
    if (!target)
        return GetPosition();
    return GetPosition() + target->GetVelocity() * 0.5f;
}

void cGroup::PlaceAt(const tVec3<float>& position)
{
    if (m_Members.empty())
        return;
    const tVec3<float> oldPosition = GetPosition();
    SetPosition(position);
    for (cShip* ship : m_Members)
    {
        ship->SetPosition(position + (ship->GetPosition() - oldPosition));
        ship->m_Speed = 0;
        if (cEffectServer* effects = ship->GetEffects())
            effects->OnOwnerMoved();
    }
    // An ordered stop, so that the computer player's record guards the new place.
    m_Controller->OrderCommand(cGroupController::STOP);
    m_Controller->m_RefreshFormationNeeded = true;
}

void cGroup::StopPods()
{
    for (cShip* ship : m_Members)
        ship->StopPods();
}

float cGroup::GetHPPercent() const
{
    if (m_Members.empty())
        return 0;
    float sum = 0;
    for (const cShip* ship : m_Members)
        sum += ship->GetHPPercent();
    // A group short of ships counts as weaker than a full one.
    return sum / GetMaxGroupSize();
}

void cGroup::ResetAttackState()
{
    m_AttackManoeuvre = 0;
    m_FlankNeeded = false;
    for (cShip* ship : m_Members)
    {
        ship->m_PassPoint = {0, 0, 0};
        ship->m_PassPhase = 0;
        ship->m_PassTicks = 0;
    }
}

// Reinforcement.

bool cGroup::IsInProduction() const
{
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (const cProduction* production = planet.GetProduction();
            planet.IsAlive() && planet.GetOwner() == m_Owner && production)
            for (int i = 0; i < production->GetItemCount(); ++i)
                if (production->GetItem(i)->m_TargetGroup == this)
                    return true;
    return false;
}

cPlanet* cGroup::GetProducingPlanet() const
{
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (const cProduction* production = planet.GetProduction(); planet.IsAlive() && planet.GetOwner() == m_Owner &&
                                                                    production && production->GetItemCount() > 0 &&
                                                                    production->GetItem(0)->m_TargetGroup == this)
            return &planet;
    return nullptr;
}

bool cGroup::CanBeReinforced() const
{
    const cShip* first = GetFirstShip();
    if (!first || m_ProductionTarget || m_Controller->m_CommandMode != cGroupController::STOP)
        return false;
    if (!first->m_Invention || !first->m_Invention->IsShipProducible() || IsInProduction())
        return false;
    return GetShipCount() < FloatToInt(GetMaxGroupSize());
}

int cGroup::GetReinforcementSlots() const
{
    if (m_Members.empty() || m_Controller->m_CommandMode != cGroupController::STOP)
        return 0;
    const int built =
        static_cast<int>(std::ranges::count_if(m_Members, [](const cShip* ship) { return !ship->m_UnderProduction; }));
    return std::max(0, FloatToInt(GetMaxGroupSize()) - built);
}

// Mine laying at jump nodes.

void cGroup::StartDeployMinesAt(cJumpNode* node)
{
    m_DeployMinesMode = true;
    for (cShip* ship : m_Members)
        if (cDroneController* drones = ship->GetDroneController())
            drones->m_TargetJumpNode = node;
}

bool cGroup::IsNearActiveJumpNode() const
{
    const float limit = cGameParameters::Get().JumpNodeDistance4MineLayer;
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (node.IsAlive() && node.m_Active && node.GetSolarSystemID() == GetSolarSystemID() &&
            DistanceSq(node.GetPosition(), GetPosition()) < limit * limit)
            return true;
    return false;
}

void cGroup::SendDeployMinesAtNearestJumpNode()
{
    const float limit = cGameParameters::Get().JumpNodeDistance4MineLayer;
    cJumpNode* nearest = nullptr;
    float nearestSq = limit * limit;
    for (cJumpNode& node : AllProducts<cJumpNode>())
    {
        if (!node.IsAlive() || node.GetSolarSystemID() != GetSolarSystemID())
            continue;
        const float distanceSq = DistanceSq(node.GetPosition(), GetPosition());
        if (distanceSq < nearestSq &&
            m_Controller->CanExecuteEntityCommand(cGroupController::JUMP_NODE_APPROACH, &node, true))
        {
            nearest = &node;
            nearestSq = distanceSq;
        }
    }
    if (nearest)
        m_Controller->SendEntityCommand(cGroupController::JUMP_NODE_APPROACH, nearest);
}

#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Special/ResBase.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/Pods/Weapon/WeaponPod.h"

namespace
{
CString Translate(const char* text)
{
    return cLanguageServer::Get().Translate(text);
}

/// The translated text with the name in place of its one "%s"; a text from data is never used as a format.
CString FillName(const char* textID, const CString& name)
{
    CString text = Translate(textID);
    const int place = text.Find("%s");
    if (place < 0)
        return text;
    return text.Left(place) + name + text.Mid(place + 2);
}

CString DeployedText(bool deployed, const char* deployedID)
{
    return deployed ? deployedID : "#iC_ENTITY_37#";
}
} // namespace

float cShip::GetMaxHP() const
{
    const float typeHP = GetBase()->m_MaxHP;
    if (!m_Group)
        return typeHP;
    const float difficulty = m_Owner ? m_Owner->m_DifficultyHP : 1.0f;
    return typeHP * ((1 + m_Group->GetModifier(MODIFIER_SHIP_HP) * 0.01f) * difficulty);
}

float cShip::GetModifier(int modifierType) const
{
    return m_Group ? m_Group->GetModifier(modifierType) : 0.0f;
}

void cShip::UpdateWeaponRange()
{
    m_MaxWeaponRange = 0;
    m_MaxWeaponReachSq = 0;
    const tVec3<float> here = GetWorldPosition();
    for (const tProductPtr<cPod>& pod : m_Pods)
    {
        const auto* weapon = KindCast<cWeaponPod>(pod.get());
        if (!weapon || weapon->GetShotParameters().m_Unset)
            continue;
        const float range = weapon->GetShotParameters().m_Range;
        const c3dNode* mount = weapon->GetBoundNode();
        const tVec3<float> mountPosition = mount ? mount->GetWorldPosition() : here;
        m_MaxWeaponRange = std::max(m_MaxWeaponRange, range);
        m_MaxWeaponReachSq = std::max(m_MaxWeaponReachSq, range * range + DistanceSq(here, mountPosition));
    }
}

CString cShip::GetBaseStatusText() const
{
    const cGroup* repaired = m_LastRepairedGroup.Get();
    CString repairedName;
    if (repaired)
        repairedName = repaired->m_Name == m_Name ? CString("#iREPAIR_1#") : repaired->m_Name;
    const CString repairedText = repaired ? FillName("#iC_ENTITY_41#", repairedName) : CString();
    if (IsMineBase())
    {
        const auto* asteroid = KindCast<cMineableAsteroid>(m_DeployedNear.Get());
        if (m_Deployed)
            return CStringFormat("#iC_ENTITY_36#: %.0f", asteroid ? asteroid->m_Capacity : 0.0f);
        return "#iC_ENTITY_37#";
    }
    if (IsJumpNodeInhibitor())
        return DeployedText(m_Deployed, "#iC_ENTITY_38#");
    if (IsJumpNodeSignaller() || IsVarekCommCenter())
        return DeployedText(m_Deployed, "#iC_ENTITY_39#");
    if (IsMilitaryBase())
        return DeployedText(m_Deployed, "#iC_ENTITY_39#") + (repaired ? ", " + repairedText : CString());
    if (IsSupplyShip())
        return repairedText;
    if (IsWreckageBase())
        return CStringFormat("#iC_ENTITY_42# %.0f", m_Income);
    if (KindCast<cResBase>(this))
        return DeployedText(m_Deployed, "#iC_ENTITY_39#");
    if (IsVarekShip())
    {
        for (const cGroup& group : AllProducts<cGroup>())
            if (group.GetOwner() == m_Owner && group.IsAlive() && !group.m_ProductionTarget && group.GetFirstShip() &&
                group.GetFirstShip()->IsVarekCommCenter())
                return group.m_Deployed ? CString() : CString("#iGAMESTUFF_042#");
        return "#iGAMESTUFF_041#";
    }
    return {};
}

CString cShip::GetJobText() const
{
    const cEmpire* own = OwnEmpire();
    if (!m_Group || !m_Owner || !own || m_Owner->GetRelation(*own) != RELATION_ALLIANCE)
        return {};
    const cGroupController& controller = m_Group->GetController();
    const cSpaceEntity* target = controller.GetAttackTarget();
    switch (controller.m_CommandMode)
    {
    case cGroupController::MOVE:
        return "#iJOB_01#";
    case cGroupController::GUARD:
    {
        const cAIGroup* ai = m_Group->GetAI();
        const cSpaceEntity* guarded = ai ? ai->GetGuardedEntity() : nullptr;
        return guarded ? FillName("#iJOB_02#", guarded->m_Name) : CString();
    }
    case cGroupController::ATTACK:
        return target ? FillName("#iJOB_03#", target->m_Name) : CString();
    case cGroupController::JUMP:
        return target ? Translate("#iJOB_04#") : CString();
    case cGroupController::COLONISATION:
        return target ? FillName("#iJOB_05#", target->m_Name) : CString();
    case cGroupController::POPULATION_TRANSPORT:
        return target ? FillName("#iJOB_06#", target->m_Name) : CString();
    case cGroupController::INHIBITE_JUMP_NODE:
        return target ? Translate("#iJOB_08#") : CString();
    case cGroupController::SPYING:
        return Translate("#iJOB_09#");
    case cGroupController::MILITARY_BASE_DEPLOY:
    case cGroupController::MINING_STATION_DEPLOY:
    case cGroupController::MINE_DEPLOY:
    case cGroupController::MINE_DEPLOY_POS:
    case cGroupController::JUMP_NODE_APPROACH:
        return Translate("#iJOB_07#");
    default:
        return {};
    }
}

CString cShip::GetStatusText() const
{
    const CString status = m_Owner && m_Owner == OwnEmpire() ? GetBaseStatusText() : CString();
    const CString job = GetJobText();
    if (status.IsEmpty())
        return job;
    if (job.IsEmpty())
        return status;
    return status + ", " + job;
}

void cShip::GetDebugInfo()
{
    if (m_Group && m_Group->GetShipCount() > 0 &&
        m_Group->GetShip(m_Group->m_DebugShipIndex % m_Group->GetShipCount()) != this)
        return;
    GameUI().DrawDebugCircle(*this);
    cMobileEntity::GetDebugInfo();
}

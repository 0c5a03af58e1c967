#include "game/Pods/ECMPod.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

namespace
{
constexpr int REFRESH_CHANNEL = CHANNEL_GAME_1HZ_B;
constexpr int ECM_RANDOM_CHANNEL = 14;

/// Where the reach is measured from: the bound node, or the owner itself when its model has no node to bind (an owner
/// without a model), rather than the world's origin, which would let the pod strike missiles far from its owner.
tVec3<float> ReachCentre(const c3dNode* node, const cSpaceEntity& owner)
{
    return node ? node->GetWorldMatrix().Translation() : owner.GetPosition();
}

float LargestScale(const c3dNode* node)
{
    const tVec3<float> scale = node ? node->GetScale() : tVec3<float>(1, 1, 1);
    return std::max({scale.x, scale.y, scale.z});
}
} // namespace

cBaseECMPod::cBaseECMPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes)
    : cBasePod(section, ownerBase, prefixes)
{
    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "SubObject")
            m_SubObject = item.GetString();
        else if (key == "ECMEffect")
            m_ECMEffectSlot = ReadEffectSlot("ECMPod::ECM", item);
        else if (key == "MinRadius")
            m_MinRadius = std::max(0.0f, item.GetFloat());
        else if (key == "MaxRadius")
            m_MaxRadius = std::max(0.0f, item.GetFloat());
    }
}

cECMPod::cECMPod(cSkeletonOnly, const cBasePod* description, const CString& subObject, cInventionPod* inventionPod,
                 cSpaceEntity* owner)
    : cPod(description, inventionPod, owner)
{
    cModel* model = owner ? owner->GetModel() : nullptr;
    c3dNode* node = model;
    if (!subObject.IsEmpty())
        node = model ? KindCast<c3dNode>(model->FindNode(subObject)) : nullptr;
    // A name that the model lacks leaves the pod on the whole model, so that it still has a place to act from.
    if (!node)
        node = model;
    m_SubObjectNode = node;
    m_SubObjectName = node ? node->GetName() : CString();
}

cECMPod::cECMPod(const cBaseECMPod* description, cInventionPod* inventionPod, cSpaceEntity* owner)
    : cECMPod(cSkeletonOnly{}, description, description->m_SubObject, inventionPod, owner)
{
    if (OwnerRunsRefresh())
        GameTimerServer().Add(MakeCallback<&cECMPod::Refresh1>(this), REFRESH_CHANNEL);
    AssignNewID();
}

cECMPod::~cECMPod()
{
    GameTimerServer().RemoveAll(this);
}

bool cECMPod::OwnerRunsRefresh() const
{
    return m_OwnerEntity && (m_OwnerEntity->IsKindOf<cShip>() || m_OwnerEntity->IsKindOf<cPlanet>());
}

const cBaseECMPod* cECMPod::GetECMDescription() const
{
    return static_cast<const cBaseECMPod*>(m_Description);
}

void cECMPod::RegisterMembers(cMemberTable& members) const
{
    cPod::RegisterMembers(members);
    members.AddMember("Delay", &cECMPod::m_Delay);
}

void cECMPod::Save(cByteWriter& writer) const
{
    cPod::Save(writer);
    writer.WriteZString(m_SubObjectName);
}

void cECMPod::Load(cByteReader& reader)
{
    cPod::Load(reader);
    m_SubObjectName = reader.ReadZString();
}

void cECMPod::RebindByName()
{
    cModel* model = m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr;
    c3dNode* node = nullptr;
    if (!m_SubObjectName.IsEmpty() && model)
    {
        if (std::string_view(m_SubObjectName) == std::string_view(model->GetName()))
            node = model;
        else
            node = KindCast<c3dNode>(model->FindNode(m_SubObjectName));
        if (!node)
            node = model;
    }
    m_SubObjectNode = node;
}

void cECMPod::Startup()
{
    cPod::Startup();
    RebindByName();
    UpdateFromInvention();
}

void cECMPod::UpdateFromInvention()
{
    cPod::UpdateFromInvention();
    if (!m_OwnerEntity)
        return;
    m_DelayTime = m_OwnerEntity->GetModifier(MODIFIER_ECM_DELAY);
    m_Chance = m_OwnerEntity->GetModifier(MODIFIER_ECM_CHANCE) / 100;
    m_RadiusFactor = m_OwnerEntity->GetModifier(MODIFIER_ECM_RADIUS) / 100 + 1;
}

std::optional<mat4x4> cECMPod::GetSubObjectWorldMatrix() const
{
    if (const c3dNode* node = m_SubObjectNode.Get())
        return node->GetWorldMatrix();
    return std::nullopt;
}

float cECMPod::GetReach() const
{
    return GetECMDescription()->m_MaxRadius * m_RadiusFactor;
}

namespace
{
/// One roll of the counter-measure against a missile.
void RollAgainst(cBulletEntity& missile, float chance)
{
    const float roll = static_cast<float>(Random(ECM_RANDOM_CHANNEL, 0, cRandom::MAX_DRAW)) / 32767.0f;
    if (roll < missile.m_ECMResistance * chance)
        missile.SelfDestruct();
}
} // namespace

uint32_t cECMPod::Refresh1()
{
    PROFILE_SCOPE("Pod", "ECMPod");
    if (m_Delay != 0)
    {
        --m_Delay;
        return TIMER_KEEP;
    }
    if (m_Chance == 0 || m_NoMoneyForUpkeep || !m_OwnerEntity)
        return TIMER_KEEP;

    const c3dNode* node = m_SubObjectNode.Get();
    const float scale = LargestScale(node);
    const float reach = scale * GetReach();
    const float reachSq = reach * reach;

    // The list is walked by index: destroying a missile does not change it, but it keeps its place.
    const std::vector<cEntity*>& missiles = m_OwnerEntity->m_EnemyMissiles;
    size_t trigger = missiles.size();
    for (size_t i = 0; i < missiles.size(); ++i)
    {
        const cBulletEntity* missile = KindCast<cBulletEntity>(missiles[i]);
        if (missile && missile->m_ActiveRefresh &&
            DistanceSq(ReachCentre(node, *m_OwnerEntity), missile->GetPosition()) < reachSq)
        {
            trigger = i;
            break;
        }
    }
    if (trigger == missiles.size())
        return TIMER_KEEP;

    if (cEffect* effect = m_OwnerEntity->GetEffects()
                              ? m_OwnerEntity->GetEffects()->Play(GetECMDescription()->m_ECMEffectSlot)
                              : nullptr)
    {
        const float minRadius = GetECMDescription()->m_MinRadius;
        const float shown = scale == 0 ? 0 : reach / scale;
        effect->SetSubObject(m_SubObjectName);
        effect->ClearVectors();
        effect->AddVector({minRadius, minRadius, minRadius});
        effect->AddVector({shown, shown, shown});
        effect->ClearPositions();
        effect->AddPosition<Effect::cPosModelSpace>(node, tVec3<float>());
        effect->Start(true);
    }
    MultiLog.Write("WP ECM Refresh1 En:%x", GetID());

    RollAgainst(*KindCast<cBulletEntity>(missiles[trigger]), m_Chance);
    const float ownerRadius = m_OwnerEntity->GetRadius();
    for (size_t i = trigger + 1; i < missiles.size(); ++i)
    {
        cBulletEntity* missile = KindCast<cBulletEntity>(missiles[i]);
        if (!missile || !missile->m_ActiveRefresh)
            continue;
        if (DistanceSq(ReachCentre(node, *m_OwnerEntity), missile->GetPosition()) - ownerRadius * ownerRadius < reachSq)
            RollAgainst(*missile, m_Chance);
    }
    // A negative rest would never count down to 0.
    m_Delay = std::max(0, FloatToInt(m_DelayTime));
    return TIMER_KEEP;
}

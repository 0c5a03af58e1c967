#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/Weapon/WeaponPod.h"

// The death sequence, the revival and the effects of a hull section.

namespace
{
constexpr int DEATH_RANDOM_CHANNEL = 14;
constexpr const char* NO_WRECKAGE_ANIM = "Empty";

bool IsMountableKind(const cSurfacePod& pod)
{
    return pod.IsKindOf<cBodyPod>() || pod.IsKindOf<cWeaponPod>() || pod.IsKindOf<cDrivePod>();
}
} // namespace

void cBodyPod::RegisterAnimationTracks()
{
    cVellocModelAnimator* animator = m_OwnerEntity ? m_OwnerEntity->GetModelAnimator() : nullptr;
    cModel* model = m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr;
    if (!animator || !model)
        return;
    for (const cBaseBodyPod::cAnimationPair& pair : GetBodyDescription()->m_DeathAndWreckageAnims)
    {
        if (!pair.m_DeathAnim.IsEmpty())
            animator->AddTrack(model, pair.m_DeathAnim, cVellocModelAnimator::PLAY_ONCE, false, pair.m_WreckageAnim);
        if (!pair.m_WreckageAnim.IsEmpty() && std::string_view(pair.m_WreckageAnim) != NO_WRECKAGE_ANIM)
            animator->AddTrack(model, pair.m_WreckageAnim, cVellocModelAnimator::PLAY_LOOP);
    }
}

bool cBodyPod::IsMountedBelow(cSurfacePod& other) const
{
    const c3dNode* own = m_SubObjectNode.Get();
    const c3dNode* root = m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr;
    if (!own)
        return false;
    // Strictly below: the walk stops at the model's root or at this pod's own node.
    for (const c3dNode* node = other.GetSubObjectNode(); node && node != root && node != own;)
    {
        node = node->GetParent();
        if (node == own)
            return true;
    }
    return false;
}

namespace
{
bool HasChildName(const std::vector<CString>& children, c3dNode* node)
{
    if (!node)
        return false;
    const CString name = StringToUpper(node->GetName());
    return std::ranges::find(children, name) != children.end();
}
} // namespace

void cBodyPod::KillMountedPods()
{
    const std::vector<CString>& children = GetBodyDescription()->m_Children;
    for (const tProductPtr<cPod>& pod : m_OwnerEntity->GetPods())
    {
        cSurfacePod* other = KindCast<cSurfacePod>(pod.get());
        if (!other || other == this)
            continue;
        if (IsMountableKind(*other) && other->IsWorking() && IsMountedBelow(*other))
        {
            other->Kill();
            other->m_Enable = false;
        }
        if (HasChildName(children, other->GetSubObjectNode()))
        {
            other->Kill();
            other->m_Enable = false;
        }
    }
}

void cBodyPod::EnableMountedPods()
{
    const std::vector<CString>& children = GetBodyDescription()->m_Children;
    for (const tProductPtr<cPod>& pod : m_OwnerEntity->GetPods())
    {
        cSurfacePod* other = KindCast<cSurfacePod>(pod.get());
        if (!other || other == this)
            continue;
        if (IsMountableKind(*other) && !other->IsWorking() && IsMountedBelow(*other))
            other->m_Enable = true;
        if (HasChildName(children, other->GetSubObjectNode()))
            other->m_Enable = true;
    }
}

void cBodyPod::PlayDeathAnimations()
{
    cVellocModelAnimator* animator = m_OwnerEntity->GetModelAnimator();
    if (!animator)
        return;
    for (const cBaseBodyPod::cAnimationPair& pair : GetBodyDescription()->m_DeathAndWreckageAnims)
    {
        if (!pair.m_DeathAnim.IsEmpty())
            animator->PlayTrack(pair.m_DeathAnim);
        else if (std::string_view(pair.m_WreckageAnim) != NO_WRECKAGE_ANIM)
            animator->PlayTrack(pair.m_WreckageAnim);
    }
}

void cBodyPod::ResetDeathAnimations()
{
    cModel* model = m_OwnerEntity->GetModel();
    const cBaseModel* base = model ? model->GetBaseModel() : nullptr;
    if (!base)
        return;
    for (const cBaseBodyPod::cAnimationPair& pair : GetBodyDescription()->m_DeathAndWreckageAnims)
    {
        if (pair.m_DeathAnim.IsEmpty())
            continue;
        for (int index = 0; index < base->GetAnimationCount(); ++index)
            if (StringEqualsNoCase(base->GetAnimation(index).m_Name, pair.m_DeathAnim))
                model->SetFrame(index, 0, 1);
    }
}

std::vector<tVec3<float>> cBodyPod::GetDeathAxes() const
{
    std::vector<tVec3<float>> axes;
    const c3dNode* node = m_SubObjectNode.Get();
    if (!node)
        return axes;
    const mat4x4& world = node->GetWorldMatrix();
    for (int row = 0; row < 3; ++row)
    {
        const tVec3<float> axis = world.Row(row);
        const float length = axis.Length();
        axes.push_back(length == 0 ? tVec3<float>() : axis * (1.0f / length));
    }
    return axes;
}

void cBodyPod::PlaceEffect(int slot, const std::vector<tVec3<float>>* axes, float delay)
{
    cEffect* effect = PlayIdleEffect(slot);
    if (!effect)
        return;
    const cBaseBodyPod* description = GetBodyDescription();
    effect->SetSubObject(description->m_LowPolyObject.IsEmpty() ? description->m_SubObject
                                                                : description->m_LowPolyObject);
    if (axes)
    {
        effect->ClearVectors();
        for (const tVec3<float>& axis : *axes)
            effect->AddVector(axis);
    }
    effect->m_startDelay = delay;
    c3dNode* node = m_LowPolyNode.Get() ? m_LowPolyNode.Get() : m_SubObjectNode.Get();
    StartEffectAt(*effect, node);
}

void cBodyPod::PlayRandomDeathEffect(const std::vector<tVec3<float>>& axes)
{
    const std::vector<int>& slots = GetBodyDescription()->m_DeathEffectSlots;
    if (slots.empty())
        return;
    MultiLog.Write("cBodyPod::PlayDeathEffect");
    const int last = static_cast<int>(slots.size()) - 1;
    int index = 0;
    if (m_DeathEffectIndex < 0)
    {
        const int draw = Random(DEATH_RANDOM_CHANNEL, 0, cRandom::MAX_DRAW);
        index = FloatToInt(static_cast<float>(last) * static_cast<float>(draw) / 32767.0f);
    }
    else
        index = std::min(m_DeathEffectIndex, last);
    PlaceEffect(slots[index], &axes, GetBodyDescription()->m_DelayForDeathEffect);
}

void cBodyPod::PlayDeathEffect()
{
    m_Enable = false;
    if (!m_OwnerEntity)
        return;
    KillMountedPods();
    PlayDeathAnimations();
    const std::vector<tVec3<float>> axes = GetDeathAxes();
    PlaceEffect(GetBodyDescription()->m_DyingEffectSlot, &axes);
    PlayRandomDeathEffect(axes);
}

void cBodyPod::Revive()
{
    if (!m_OwnerEntity)
        return;
    EnableMountedPods();
    ResetDeathAnimations();
    PlaceEffect(GetBodyDescription()->m_BirthEffectSlot, nullptr);
}

void cBodyPod::PlayFieldEffect()
{
    PlaceEffect(GetBodyDescription()->m_FieldEffectSlot, nullptr);
}

void cBodyPod::PlayProductionBeginEffect(float elapsedSeconds)
{
    const int slot = GetBodyDescription()->m_ProductionBeginEffectSlot;
    cEffect* effect = PlayIdleEffect(slot);
    PlaceEffect(slot, nullptr);
    // The effect goes on where a production that was resumed after a load stands.
    if (effect && elapsedSeconds > 0)
        effect->AddHeadStart(elapsedSeconds);
}

void cBodyPod::PlayProductionEndEffect()
{
    if (cEffectServer* effects = m_OwnerEntity ? m_OwnerEntity->GetEffects() : nullptr)
        effects->StopEffect(GetBodyDescription()->m_ProductionBeginEffectSlot, true);
    PlaceEffect(GetBodyDescription()->m_ProductionEndEffectSlot, nullptr);
}

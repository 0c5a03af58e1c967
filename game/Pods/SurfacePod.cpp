#include "game/Pods/SurfacePod.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <algorithm>

namespace
{
/// The countdown of a stun runs a hundred times a second of game time.
constexpr int STUN_CHANNEL = CHANNEL_GAME_100HZ_B;
constexpr float STUN_TICKS_PER_SECOND = 100;

c3dNode* FindNodeBelow(c3dNode* model, const CString& name)
{
    return model ? KindCast<c3dNode>(model->FindNode(name)) : nullptr;
}
} // namespace

bool cBaseSurfacePod::ReadSurfaceKey(const cIAItem& item, const char* stunSlotName)
{
    const std::string_view key = item.GetName();
    if (key == "StunTime")
        m_StunTime = std::max(0.0f, item.GetFloat());
    else if (key == "EllipsoidSize")
    {
        m_HasEllipsoid = true;
        m_EllipsoidSize = {item.GetFloat(0), item.GetFloat(1), item.GetFloat(2)};
    }
    else if (key == "StunEffect" && stunSlotName)
        m_StunEffectSlot = ReadEffectSlot(stunSlotName, item);
    else
        return false;
    return true;
}

cSurfacePod::cSurfacePod(const cBaseSurfacePod* description, cInventionPod* inventionPod, cSpaceEntity* owner)
    : cPod(description, inventionPod, owner)
{
    if (cModel* model = owner ? owner->GetModel() : nullptr)
    {
        m_SubObjectName = model->GetName();
        m_SubObjectNode = model;
    }
    AssignNewID();
}

cSurfacePod::~cSurfacePod()
{
    GameTimerServer().Remove(MakeCallback<&cSurfacePod::UnstunCallback>(this), STUN_CHANNEL);
}

void cSurfacePod::RegisterMembers(cMemberTable& members) const
{
    cPod::RegisterMembers(members);
    members.AddMember("Enable", &cSurfacePod::m_Enable);
}

void cSurfacePod::Save(cByteWriter& writer) const
{
    cPod::Save(writer);
    writer.WriteZString(m_SubObjectName);
}

void cSurfacePod::Load(cByteReader& reader)
{
    cPod::Load(reader);
    m_SubObjectName = reader.ReadZString();
    // The countdown ends only by reaching 0, so a negative count from a damaged file would stun the pod for good.
    m_StunCount = std::max(m_StunCount, 0);
}

uint32_t cSurfacePod::GetSyncChecksum() const
{
    return static_cast<uint32_t>(m_StunCount);
}

const cBaseSurfacePod* cSurfacePod::GetSurfaceDescription() const
{
    return static_cast<const cBaseSurfacePod*>(m_Description);
}

void cSurfacePod::Startup()
{
    cPod::Startup();
    if (m_OwnerEntity && m_OwnerEntity->GetModel())
        cSurfacePod::BindToModel(m_OwnerEntity->GetModel());
}

c3dNode* cSurfacePod::FindRebindNode(c3dNode* model, const CString& name)
{
    if (name.IsEmpty() || !model)
        return nullptr;
    if (std::string_view(name) == std::string_view(model->GetName()))
        return model;
    c3dNode* node = FindNodeBelow(model, name);
    return node ? node : model;
}

void cSurfacePod::BindToModel(c3dNode* model)
{
    m_SubObjectNode = FindRebindNode(model, m_SubObjectName);
}

void cSurfacePod::BindToNamedNode(const CString& name)
{
    c3dNode* node = FindNodeBelow(m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr, name);
    m_SubObjectNode = node;
    m_SubObjectName = node ? node->GetName() : CString();
}

c3dNode* cSurfacePod::GetSubObjectNode()
{
    if (!m_SubObjectNode.Get())
    {
        cModel* model = m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr;
        m_SubObjectName = model ? model->GetName() : CString();
        m_SubObjectNode = model;
    }
    return m_SubObjectNode.Get();
}

tVec3<float> cSurfacePod::GetSubObjectPosition() const
{
    const c3dNode* node = m_SubObjectNode.Get();
    return node ? node->GetWorldMatrix().Translation() : tVec3<float>();
}

void cSurfacePod::Stun(float strength)
{
    const cBaseSurfacePod* description = GetSurfaceDescription();
    if (!description || description->m_StunTime == 0 || m_StunCount != 0)
        return;
    const int count = FloatToInt(strength * description->m_StunTime * STUN_TICKS_PER_SECOND);
    if (count <= 0)
        return;
    m_StunCount = count;

    if (cEffect* effect = PlayIdleEffect(description->m_StunEffectSlot))
    {
        const c3dNode* node = m_SubObjectNode.Get();
        effect->SetSubObject(node ? node->GetName() : CString());
        effect->ClearVectors();
        effect->AddVector({0, 0, 0});
        effect->AddVector(description->m_EllipsoidSize * description->m_EffectScale);
        effect->Start(true);
    }
    ResumeStunCountdown();
}

void cSurfacePod::ResumeStunCountdown()
{
    GameTimerServer().Add(MakeCallback<&cSurfacePod::UnstunCallback>(this), STUN_CHANNEL);
}

uint32_t cSurfacePod::Unstun()
{
    --m_StunCount;
    return m_StunCount == 0 ? TIMER_REMOVE : TIMER_KEEP;
}

cEffect* cSurfacePod::PlayIdleEffect(int slot) const
{
    cEffectServer* effects = m_OwnerEntity ? m_OwnerEntity->GetEffects() : nullptr;
    cEffect* effect = effects ? effects->Play(slot) : nullptr;
    return effect && !effect->IsPlaying() ? effect : nullptr;
}

void cSurfacePod::StartEffectAt(cEffect& effect, c3dNode* node)
{
    effect.ClearPositions();
    effect.AddPosition<Effect::cPosModelSpace>(node, tVec3<float>());
    effect.Start(true);
}

void cSurfacePod::AddNodeAxes(cEffect& effect, const c3dNode* node)
{
    if (!node)
        return;
    const mat4x4& world = node->GetWorldMatrix();
    for (int row = 0; row < 3; ++row)
    {
        const tVec3<float> axis = world.Row(row);
        const float length = axis.Length();
        effect.AddVector(length == 0 ? tVec3<float>() : axis * (1.0f / length));
    }
}

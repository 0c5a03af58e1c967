#include "game/Effects/Effect.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Effects/Anchors/PosEntitySpace.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/EffectServer.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/EffectWorld.h"
#include "game/Effects/SubEffect.h"

using namespace Effect;

cEffect::cEffect(const cEffectSlot& slot, cBaseEffect& definition, cEffectServer& server)
    : m_baseEffect(definition),
      m_server(server),
      m_slotKey(slot.m_key),
      m_subObject(slot.m_subObject),
      m_values(slot.m_values),
      m_vectors(slot.m_vectors),
      m_colors(slot.m_colors),
      m_strings(slot.m_strings)
{
    for (const cEffectSlotAnchor& anchor : slot.m_anchors)
        AddPresetAnchor(anchor);
    RebuildSubEffects();
    m_extraDuration = RandomFraction() * definition.m_durationDiff;
}

cEffect::~cEffect() = default;

void cEffect::Start(bool force)
{
    if (force || !IsPaused())
    {
        m_stopped = false;
        m_startTime = GetTime();
    }
    if (m_stopped)
        return;

    m_elapsed = -EFFECT_UNITS_PER_SECOND * m_startDelay;
    ActivateSubEffects(true);
}

void cEffect::Stop(bool force)
{
    if (force || !IsPaused())
        m_stopped = true;
    ActivateSubEffects(false);
}

void cEffect::AddHeadStart(float seconds)
{
    m_startTime -= EFFECT_UNITS_PER_SECOND * seconds;
    m_elapsed += EFFECT_UNITS_PER_SECOND * seconds;
}

bool cEffect::IsPlaying()
{
    if (m_stopped)
        return false;

    if (!IsPaused())
        m_elapsed = GetTime() - m_startTime - EFFECT_UNITS_PER_SECOND * m_startDelay;

    const auto isLooped = [](const auto& subEffect) { return subEffect->GetDefinition().m_looped.Get(); };
    return m_elapsed <= GetDuration() || std::ranges::any_of(m_subEffects, isLooped);
}

bool cEffect::IsPaused() const
{
    return m_useGameTime && GameTimerServer().m_Paused;
}

float cEffect::GetTime() const
{
    constexpr double UNITS_PER_MILLISECOND = EFFECT_UNITS_PER_SECOND / 1000.0;
    const cTimerServer& clock = m_useGameTime ? GameTimerServer() : AnimTimerServer();
    return static_cast<float>(clock.m_Time * UNITS_PER_MILLISECOND);
}

float cEffect::GetDuration() const
{
    return std::max(0.0f, m_baseEffect.m_duration + m_extraDuration);
}

void cEffect::Refresh()
{
    if (IsPlaying())
        RunPass(&cSubEffect::Refresh);
    else if (!m_stopped)
        Stop(true);
}

void cEffect::Render()
{
    if (IsPlaying())
        RunPass(&cSubEffect::Render);
}

void cEffect::RenderLate()
{
    if (IsPlaying())
        RunPass(&cSubEffect::RenderLate);
}

void cEffect::OnOwnerMoved()
{
    for (const auto& subEffect : m_subEffects)
        subEffect->OnOwnerMoved();
}

void cEffect::InitSubEffects()
{
    for (const auto& subEffect : m_subEffects)
        subEffect->Init();
}

void cEffect::RebuildSubEffects()
{
    m_subEffects.clear();
    for (const auto& definition : m_baseEffect.m_subEffectDefs)
        m_subEffects.push_back(definition->CreateInstance(*this));
}

void cEffect::ClearPositions()
{
    m_PresetAnchors.clear();
    m_positions.RemoveAll();
}

tVec3<float> cEffect::GetPositionAt(int index) const
{
    return m_positions.IsValidIndex(index) ? m_positions[index]->GetPosition() : Vec3Zero;
}

cModel* cEffect::GetModel() const
{
    return m_server.GetModel();
}

cScene* cEffect::GetScene() const
{
    const cModel* model = GetModel();
    return model ? model->GetScene() : nullptr;
}

void cEffect::SetSubObject(const CString& nodeName)
{
    m_subObject = nodeName;
    ResetAttachNode();
}

void cEffect::OnModelChanged()
{
    ResetAttachNode();
    for (const cPresetAnchor& preset : m_PresetAnchors)
        preset.m_Anchor->SetNode(FindAnchorNode(GetModel(), preset.m_NodeName));
}

c3dNode* cEffect::GetAttachNode() const
{
    cModel* model = GetModel();
    if (model && !m_attachNode.Get())
    {
        const bool isModel = m_subObject.IsEmpty() || m_subObject == model->GetName();
        m_attachNode = isModel ? model : KindCast<c3dNode>(model->FindNode(m_subObject));
    }
    return m_attachNode.Get();
}

std::optional<tVec3<float>> cEffect::GetAttachPosition() const
{
    const c3dNode* node = GetAttachNode();
    return node ? std::optional(node->GetWorldMatrix().Translation()) : std::nullopt;
}

std::optional<mat4x4> cEffect::GetWorldMatrix() const
{
    const c3dNode* node = GetAttachNode();
    return node ? std::optional(Concatenate(m_localMatrix, node->GetWorldMatrix())) : std::nullopt;
}

void cEffect::AddPresetAnchor(const cEffectSlotAnchor& preset)
{
    using enum cEffectSlotAnchor::eKind;
    if (preset.m_kind == Node || preset.m_kind == Model)
    {
        auto& anchor = AddPosition<cPosModelSpace>(FindAnchorNode(GetModel(), preset.m_name), preset.m_position);
        m_PresetAnchors.push_back({&anchor, preset.m_name});
        return;
    }

    cEffectWorld* world = cEffectSystem::Get().m_World;
    if (cEffectTarget* entity = world && preset.m_kind == Entity ? world->FindLiveEntity(preset.m_name) : nullptr)
        AddPosition<cPosEntitySpace>(*entity, preset.m_position);
    else
        AddPosition<cPosWorldSpace>(preset.m_position);
}

void cEffect::ActivateSubEffects(bool start)
{
    for (const auto& subEffect : m_subEffects)
        subEffect->Activate(start);
}

void cEffect::RunPass(void (cSubEffect::*pass)(float))
{
    const float duration = GetDuration();
    const float t = duration == 0 ? 0 : m_elapsed / duration;
    for (const auto& subEffect : m_subEffects)
        (*subEffect.*pass)(t);
}

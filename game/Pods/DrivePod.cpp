#include "game/Pods/DrivePod.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

#include <cstring>

namespace
{
constexpr float DRIVE_STUN_EFFECT_SCALE = 10;

// The bytes of the colour, lowest first: blue, green, red, alpha.
constexpr int BLUE_BYTE = 0;
constexpr int GREEN_BYTE = 1;
constexpr int RED_BYTE = 2;
constexpr int ALPHA_BYTE = 3;
} // namespace

cBaseDrivePod::cBaseDrivePod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes)
    : cBaseSurfacePod(section, ownerBase, prefixes)
{
    m_EffectScale = DRIVE_STUN_EFFECT_SCALE;
    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "SubObject")
            m_SubObject = item.GetString();
        else if (key == "DeathEffect")
            m_DeathEffectSlot = ReadEffectSlot("DrivePod::Death", item);
        else if (key == "EngineFlareEffect")
            m_EngineFlareSlot = ReadEffectSlot("DrivePod::EngineFlare", item);
        else if (key == "EngineStartEffect")
            m_EngineStartSlot = ReadEffectSlot("DrivePod::EngineStart", item);
        else if (key == "EngineStopEffect")
            m_EngineStopSlot = ReadEffectSlot("DrivePod::EngineStop", item);
        else if (key == "EngineLineEffect")
            m_EngineLineSlot = ReadEffectSlot("DrivePod::EngineLine", item);
        else if (key == "EngineWidthFactor")
            m_EngineWidthFactor = item.GetFloat();
        else if (key == "EngineLengthFactor")
            m_EngineLengthFactor = item.GetFloat();
        else if (key == "MaxHPPercent")
            m_MaxHPPercent = item.GetFloat();
        else
            ReadSurfaceKey(item, "DriverPod::Stun");
    }
}

cDrivePod::cDrivePod(const cBaseDrivePod* description, cInventionPod* inventionPod, cSpaceEntity* owner)
    : cSurfacePod(description, inventionPod, owner)
{
    if (!description->m_SubObject.IsEmpty())
        BindToNamedNode(description->m_SubObject);
    AssignNewID();
}

const cBaseDrivePod* cDrivePod::GetDriveDescription() const
{
    return static_cast<const cBaseDrivePod*>(m_Description);
}

int32_t cDrivePod::ColorWord(int byteIndex) const
{
    // The saved word of a channel starts at its byte of the colour and runs on into the hit points.
    uint8_t bytes[8];
    const uint32_t color = m_EngineColor.value;
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(color >> (8 * i));
    std::memcpy(bytes + 4, &m_HP, sizeof(float));
    int32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = static_cast<int32_t>(static_cast<uint32_t>(word) << 8 | bytes[byteIndex + i]);
    return word;
}

void cDrivePod::SetColorByte(int byteIndex, int32_t word)
{
    const uint32_t shift = 8 * static_cast<uint32_t>(byteIndex);
    m_EngineColor.value = (m_EngineColor.value & ~(0xFFu << shift)) | (static_cast<uint32_t>(word) & 0xFFu) << shift;
}

void cDrivePod::RegisterMembers(cMemberTable& members) const
{
    cSurfacePod::RegisterMembers(members);
    members.AddMember("HP", &cDrivePod::m_HP);
    members.AddMember("StunTime", &cDrivePod::m_StunCount);
    // Each colour word is built when it is read for saving, and its low byte is taken back after a load.
    members.AddMember<cDrivePod>("EngineColor.a",
                                 [](cDrivePod& pod) -> auto& { return pod.PrepareColorWord(ALPHA_BYTE); });
    members.AddMember<cDrivePod>("EngineColor.r",
                                 [](cDrivePod& pod) -> auto& { return pod.PrepareColorWord(RED_BYTE); });
    members.AddMember<cDrivePod>("EngineColor.g",
                                 [](cDrivePod& pod) -> auto& { return pod.PrepareColorWord(GREEN_BYTE); });
    members.AddMember<cDrivePod>("EngineColor.b",
                                 [](cDrivePod& pod) -> auto& { return pod.PrepareColorWord(BLUE_BYTE); });
}

int32_t& cDrivePod::PrepareColorWord(int byteIndex)
{
    m_ColorWords[static_cast<size_t>(byteIndex)] = ColorWord(byteIndex);
    return m_ColorWords[static_cast<size_t>(byteIndex)];
}

void cDrivePod::Save(cByteWriter& writer) const
{
    cSurfacePod::Save(writer);
    m_Ellipsoid.Save(writer);
}

void cDrivePod::Load(cByteReader& reader)
{
    cSurfacePod::Load(reader);
    m_Ellipsoid.Load(reader);
    for (int byte = 0; byte < 4; ++byte)
        SetColorByte(byte, m_ColorWords[static_cast<size_t>(byte)]);
    // A drive saved while stunned recovers.
    if (m_StunCount > 0)
        ResumeStunCountdown();
}

void cDrivePod::Startup()
{
    cSurfacePod::Startup();
    UpdateFromInvention();
    if (IsWorking())
        StartEngineEffects();
}

void cDrivePod::RestoreHP()
{
    m_HP = GetMaxHP();
    StartEngineEffects();
}

void cDrivePod::UpdateFromInvention()
{
    cSurfacePod::UpdateFromInvention();
    if (!m_OwnerEntity)
        return;
    m_DamageFactor = 1 - m_OwnerEntity->GetModifier(MODIFIER_ARMOR_ABSORBFORPOD) / 100;
    m_StunFactor = 1 - m_OwnerEntity->GetModifier(MODIFIER_DRIVE_STUNTIME) / 100;
}

float cDrivePod::GetMaxHP() const
{
    return m_OwnerEntity ? m_OwnerEntity->GetMaxHP() * GetDriveDescription()->m_MaxHPPercent / 100 : 0;
}

bool cDrivePod::IsWorking() const
{
    return m_Enable && m_HP > 0 && m_StunCount == 0;
}

bool cDrivePod::UpdateEllipsoid()
{
    const c3dNode* node = GetBoundNode();
    if (!node)
        return false;
    m_Ellipsoid.Set(GetDriveDescription()->m_EllipsoidSize, *node);
    return true;
}

float cDrivePod::GetDistance(const tVec3<float>& point)
{
    // An unbound drive has no volume.
    return UpdateEllipsoid() ? m_Ellipsoid.GetDistance(point) : 0;
}

bool cDrivePod::IsPointInside(const tVec3<float>& point)
{
    return IsWorking() && UpdateEllipsoid() && m_Ellipsoid.IsPointInside(point);
}

int cDrivePod::IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray)
{
    return IntersectProbe(point, normal, cRayProbe(ray));
}

int cDrivePod::IntersectProbe(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray)
{
    return IsWorking() && UpdateEllipsoid() ? m_Ellipsoid.IntersectRay(point, normal, ray) : RAY_MISS;
}

bool cDrivePod::DoesRayStartInside(const cRayProbe& ray)
{
    return IsWorking() && UpdateEllipsoid() && m_Ellipsoid.DoesRayStartInside(ray);
}

void cDrivePod::Kill()
{
    if (m_HP <= 0)
        return;
    m_HP = 0;
    OnDestroyed();
}

void cDrivePod::DamageHP(float amount, cBulletEntity* source)
{
    if (!m_OwnerEntity || m_OwnerEntity->m_Invulnerable || amount <= 0 || m_HP <= 0)
        return;
    const float damage = amount * m_DamageFactor;
    m_HP = std::max(0.0f, m_HP - damage);
    if (m_HP == 0)
    {
        SetPartActive(false);
        OnDestroyed();
    }
    m_OwnerEntity->DamageHP1(damage, source);
}

void cDrivePod::ScriptDamageHP(float amount, bool /*withEffect*/)
{
    if (!IsWorking() || amount <= 0)
        return;
    m_HP = std::max(0.0f, m_HP - amount);
    if (!IsWorking())
        OnDestroyed();
}

void cDrivePod::RepairHP(float hp, float maxHpPercent)
{
    if (!m_Enable || m_StunCount != 0 || hp <= 0 || !m_OwnerEntity)
        return;
    if (const cShip* ship = KindCast<cShip>(m_OwnerEntity))
        if (const cGroup* group = ship->GetGroup(); group && group->IsInBattle())
            return;
    const float max = GetMaxHP();
    if (max > 0 && (maxHpPercent < 0 || !(m_HP / max < maxHpPercent)))
        return;
    const float ownerMax = m_OwnerEntity->GetMaxHP();
    // An owner without hit points gives no share to repair by.
    if (ownerMax <= 0)
        return;
    if (m_HP == 0)
    {
        SetPartActive(true);
        StartEngineEffects();
    }
    m_HP = std::min(max, m_HP + max * hp / ownerMax);
}

void cDrivePod::SetPartActive(bool active)
{
    if (c3dNode* node = m_SubObjectNode.Get())
        node->SetFlaresHidden(!active);
}

void cDrivePod::OnDestroyed()
{
    const cBaseDrivePod* description = GetDriveDescription();
    if (cEffect* death = PlayIdleEffect(description->m_DeathEffectSlot))
    {
        c3dNode* node = GetSubObjectNode();
        death->SetSubObject(node ? node->GetName() : CString());
        death->ClearVectors();
        AddNodeAxes(*death, node);
        StartEffectAt(*death, node);
    }
    if (cEffectServer* effects = m_OwnerEntity ? m_OwnerEntity->GetEffects() : nullptr)
    {
        effects->StopEffect(description->m_EngineFlareSlot, true);
        effects->StopEffect(description->m_EngineLineSlot, true);
    }
}

void cDrivePod::StartEngineEffects()
{
    const cBaseDrivePod* description = GetDriveDescription();
    if (cEffect* flare = PlayIdleEffect(description->m_EngineFlareSlot))
    {
        flare->SetSubObject(description->m_SubObject);
        flare->ClearValues();
        flare->AddValue(description->m_EngineWidthFactor);
        flare->ClearColors();
        flare->AddColor(m_EngineColor);
        StartEffectAt(*flare, GetSubObjectNode());
    }
    if (cEffect* line = PlayIdleEffect(description->m_EngineLineSlot))
    {
        line->SetSubObject(description->m_SubObject);
        line->ClearValues();
        line->AddValue(description->m_EngineWidthFactor);
        line->AddValue(description->m_EngineLengthFactor);
        line->ClearColors();
        line->AddColor(m_EngineColor);
        line->Start(true);
    }
}

void cDrivePod::SetEngineColor(argb color)
{
    const cBaseDrivePod* description = GetDriveDescription();
    if (cEffectServer* effects = m_OwnerEntity ? m_OwnerEntity->GetEffects() : nullptr)
        for (int slot : {description->m_EngineFlareSlot, description->m_EngineStartSlot, description->m_EngineStopSlot,
                         description->m_EngineLineSlot})
            if (cEffect* effect = effects->GetEffect(slot); effect && effect->IsPlaying())
            {
                effect->ClearColors();
                effect->AddColor(color);
            }
    m_EngineColor = color;
}

#include "game/Pods/ShieldPod.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/Effects/Effect.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/Settings/GameParameters.h"

namespace
{
constexpr float MIN_ABSORB = 0.1f;
constexpr float LINE_TOLERANCE = 0.01f;
constexpr float FIELD_EFFECT_THRESHOLD = 0.0001f;
constexpr int SHIELD_RANDOM_CHANNEL = 14;

float FactorOf(float modifier)
{
    return 1 - modifier / 100;
}
} // namespace

cBaseShieldPod::cBaseShieldPod(const cIASection& section, cBaseSpaceEntity& ownerBase,
                               std::span<const CString> prefixes)
    : cBaseSurfacePod(section, ownerBase, prefixes)
{
    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "SubObject")
            m_SubObject = item.GetString();
        else if (key == "Effect")
            m_ShieldEffectSlot = ReadEffectSlot("ShieldPod::Shield", item);
        else if (key == "FieldEffect")
            m_FieldEffectSlot = ReadEffectSlot("ShieldPod::Field", item);
        else if (key == "BirthEffect")
            m_BirthEffectSlot = ReadEffectSlot("ShieldPod::Birth", item);
        else if (key == "DeathEffect")
            m_DeathEffectSlot = ReadEffectSlot("ShieldPod::Death", item);
        else
            ReadSurfaceKey(item, "ShieldPod::Stun");
    }
}

cShieldPod::cShieldPod(const cBaseShieldPod* description, cInventionPod* inventionPod, cSpaceEntity* owner)
    : cSurfacePod(description, inventionPod, owner)
{
    if (!description->m_SubObject.IsEmpty())
        BindToNamedNode(description->m_SubObject);
    AssignNewID();
}

const cBaseShieldPod* cShieldPod::GetShieldDescription() const
{
    return static_cast<const cBaseShieldPod*>(m_Description);
}

void cShieldPod::RegisterMembers(cMemberTable& members) const
{
    cSurfacePod::RegisterMembers(members);
    members.AddMember("StunTime", &cShieldPod::m_StunCount);
}

void cShieldPod::Save(cByteWriter& writer) const
{
    cSurfacePod::Save(writer);
    m_Ellipsoid.Save(writer);
    const bool counting = GameTimerServer().IsRegistered(
        MakeCallback<&cSurfacePod::UnstunCallback>(const_cast<cSurfacePod*>(static_cast<const cSurfacePod*>(this))));
    writer.Write(static_cast<uint8_t>(counting ? 1 : 0));
}

void cShieldPod::Load(cByteReader& reader)
{
    cSurfacePod::Load(reader);
    m_Ellipsoid.Load(reader);
    if (reader.Read<uint8_t>() != 0 && m_StunCount > 0)
        ResumeStunCountdown();
}

void cShieldPod::Startup()
{
    cSurfacePod::Startup();
    UpdateFromInvention();
}

void cShieldPod::UpdateFromInvention()
{
    cSurfacePod::UpdateFromInvention();
    if (!m_OwnerEntity)
        return;
    const cSpaceEntity& owner = *m_OwnerEntity;
    m_ShieldEnabled = owner.GetModifier(MODIFIER_SHIELD_ENABLE) != 0;
    m_Absorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_ABSORB));
    m_GoesUp = FactorOf(owner.GetModifier(MODIFIER_SHIELD_GOESUP));
    m_StunFactor = FactorOf(owner.GetModifier(MODIFIER_SHIELD_STUNTIME));
    m_LaserAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_LASER_ABSORB));
    m_IonAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_ION_ABSORB));
    m_ProtonAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_PROTON_ABSORB));
    m_QuantumAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_QUANTUM_ABSORB));
    m_MissileAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_MISSILE_ABSORB));
    m_RocketAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_ROCKET_ABSORB));
    m_TorpedoAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_TORPEDO_ABSORB));
    m_VarekAbsorb = FactorOf(owner.GetModifier(MODIFIER_SHIELD_VAREK_ABSORB));
    m_Absorb = std::max(m_Absorb, MIN_ABSORB);
}

bool cShieldPod::IsWorkingAt(float hullHP) const
{
    return m_Enable && m_StunCount == 0 && m_ShieldEnabled && m_OwnerEntity &&
           !(m_OwnerEntity->GetMaxHP() * m_GoesUp > hullHP + LINE_TOLERANCE) && !m_NoMoneyForUpkeep;
}

bool cShieldPod::IsWorking() const
{
    return m_OwnerEntity && IsWorkingAt(m_OwnerEntity->GetHP());
}

float cShieldPod::GetTypeFactor(const cBulletEntity* source) const
{
    if (!source)
        return 1;
    switch (source->GetProjectileType())
    {
    case PROJECTILE_LASER:
        return m_LaserAbsorb;
    case PROJECTILE_ION:
        return m_IonAbsorb;
    case PROJECTILE_PROTON:
        return m_ProtonAbsorb;
    case PROJECTILE_QUANTUM:
        return m_QuantumAbsorb;
    case PROJECTILE_MISSILE:
        return m_MissileAbsorb;
    case PROJECTILE_ROCKET:
        return m_RocketAbsorb;
    case PROJECTILE_TORPEDO:
        return m_TorpedoAbsorb;
    case PROJECTILE_VAREK:
        return m_VarekAbsorb;
    default:
        return 1;
    }
}

float cShieldPod::AbsorbDamage(float damage, const cBulletEntity* source) const
{
    if (!IsWorking())
        return damage;
    float share = GetTypeFactor(source) * m_Absorb;
    if (share <= MIN_ABSORB)
        share = MIN_ABSORB;
    if (share >= 1)
        share = 1;
    return damage * share;
}

void cShieldPod::DamageHP(float amount, cBulletEntity* source)
{
    if (!m_OwnerEntity)
        return;
    if (!IsWorking())
    {
        m_OwnerEntity->DamageHP1(amount, source);
        return;
    }
    m_OwnerEntity->DamageHP1(AbsorbDamage(amount, source), source);
    if (!IsWorking())
    {
        PlayShieldEffect(SHIELD_DEATH);
        return;
    }
    MultiLog.Write("WP ShieldPod DamageHP Dm:%f", amount);
    const int draw = Random(SHIELD_RANDOM_CHANNEL, 0, cRandom::MAX_DRAW);
    if (static_cast<float>(draw) / 327.67f < cGameParameters::Get().ShieldEffectChance)
        PlayShieldEffect(SHIELD_HIT);
    if (!source && amount > FIELD_EFFECT_THRESHOLD)
        PlayShieldEffect(SHIELD_FIELD);
}

void cShieldPod::RepairHP(float hp, float /*maxHpPercent*/)
{
    if (hp < 0 || IsWorking() || !m_OwnerEntity)
        return;
    if (IsWorkingAt(m_OwnerEntity->GetHP() + hp))
        PlayShieldEffect(SHIELD_BIRTH);
}

void cShieldPod::Kill()
{
    PlayShieldEffect(SHIELD_DEATH);
}

void cShieldPod::PlayShieldEffect(eShieldEffect which)
{
    const cBaseShieldPod* description = GetShieldDescription();
    const int slots[] = {description->m_ShieldEffectSlot, description->m_FieldEffectSlot,
                         description->m_BirthEffectSlot, description->m_DeathEffectSlot};
    cEffect* effect = PlayIdleEffect(slots[which]);
    if (!effect)
        return;
    c3dNode* node = GetSubObjectNode();
    effect->SetSubObject(node ? node->GetName() : CString());
    if (which == SHIELD_FIELD)
    {
        effect->Start(true);
        return;
    }
    if (which != SHIELD_DEATH)
    {
        effect->ClearVectors();
        effect->AddVector({0, 0, 0});
        effect->AddVector(description->m_EllipsoidSize);
    }
    StartEffectAt(*effect, node);
}

bool cShieldPod::UpdateEllipsoid()
{
    const c3dNode* node = GetBoundNode();
    if (!node)
        return false;
    m_Ellipsoid.Set(GetShieldDescription()->m_EllipsoidSize, *node);
    return true;
}

float cShieldPod::GetDistance(const tVec3<float>& point)
{
    return UpdateEllipsoid() ? m_Ellipsoid.GetDistance(point) : 0;
}

bool cShieldPod::IsPointInside(const tVec3<float>& point)
{
    return IsWorking() && UpdateEllipsoid() && m_Ellipsoid.IsPointInside(point);
}

int cShieldPod::IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray)
{
    return IntersectProbe(point, normal, cRayProbe(ray));
}

int cShieldPod::IntersectProbe(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray)
{
    return IsWorking() && UpdateEllipsoid() ? m_Ellipsoid.IntersectRay(point, normal, ray) : RAY_MISS;
}

bool cShieldPod::DoesRayStartInside(const cRayProbe& ray)
{
    return IsWorking() && UpdateEllipsoid() && m_Ellipsoid.DoesRayStartInside(ray);
}

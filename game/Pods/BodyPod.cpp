#include "game/Pods/BodyPod.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

namespace
{
/// Damage without a projectile shows the field effect only above this.
constexpr float FIELD_EFFECT_THRESHOLD = 0.0001f;
constexpr float MIN_DAMAGE_FACTOR = 0.1f;
} // namespace

cBaseBodyPod::cBaseBodyPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes)
    : cBaseSurfacePod(section, ownerBase, prefixes)
{
    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "SubObject")
            m_SubObject = item.GetString();
        else if (key == "Hide")
            m_Hide = FloatToInt(item.GetFloat()) != 0;
        else if (key == "LowPolyObject")
            m_LowPolyObject = item.GetString();
        else if (key == "Children")
            m_Children.push_back(StringToUpper(item.GetString()));
        else if (key == "RepairPercent")
            m_RepairPercent = item.GetFloat();
        else if (key == "FieldEffect")
            m_FieldEffectSlot = ReadEffectSlot("BodyPod::Field", item);
        else if (key == "ProductionBeginEffect")
            m_ProductionBeginEffectSlot = ReadEffectSlot("BodyPod::ProductionBegin", item);
        else if (key == "ProductionEndEffect")
            m_ProductionEndEffectSlot = ReadEffectSlot("BodyPod::ProductionEnd", item);
        else if (key == "BirthEffect")
            m_BirthEffectSlot = ReadEffectSlot("BodyPod::Birth", item);
        else if (key == "DyingEffect")
            m_DyingEffectSlot = ReadEffectSlot("BodyPod::Dying", item);
        else if (key == "DelayForDeathEffect")
            m_DelayForDeathEffect = item.GetFloat();
        else if (key == "DeathEffect")
            m_DeathEffectSlots.push_back(ReadEffectSlot("BodyPod::Death", item));
        else if (key == "DeathAndWreckageAnim")
            m_DeathAndWreckageAnims.push_back({item.GetString(0), item.GetString(1)});
        else if (key == "MaxHPPercent")
            m_MaxHPPercent = item.GetFloat();
        else
            ReadSurfaceKey(item, "BodyPod::Stun");
    }
}

cBodyPod::cBodyPod(const cBaseBodyPod* description, cInventionPod* inventionPod, cSpaceEntity* owner)
    : cSurfacePod(description, inventionPod, owner)
{
    m_InventionPod = nullptr;
    cModel* model = owner ? owner->GetModel() : nullptr;
    if (!description->m_SubObject.IsEmpty())
    {
        BindToNamedNode(description->m_SubObject);
        if (c3dNode* node = m_SubObjectNode.Get())
            node->SetHidden(description->m_Hide);
    }
    if (!description->m_LowPolyObject.IsEmpty() && model)
        if (c3dNode* lowPoly = KindCast<c3dNode>(model->FindNode(description->m_LowPolyObject)))
        {
            m_LowPolyName = lowPoly->GetName();
            m_LowPolyNode = lowPoly;
            lowPoly->SetHidden(true);
            // Ray tests go against this mesh, and a mesh answers them only once its collision grid is built.
            if (c3dObject* mesh = KindCast<c3dObject>(lowPoly))
                mesh->EnsureCollisionGrid();
        }
    RegisterAnimationTracks();
    AssignNewID();
}

const cBaseBodyPod* cBodyPod::GetBodyDescription() const
{
    return static_cast<const cBaseBodyPod*>(m_Description);
}

void cBodyPod::RegisterMembers(cMemberTable& members) const
{
    cSurfacePod::RegisterMembers(members);
    members.AddMember("HP", &cBodyPod::m_HP);
}

void cBodyPod::Save(cByteWriter& writer) const
{
    cSurfacePod::Save(writer);
    writer.WriteZString(m_LowPolyName);
    m_Ellipsoid.Save(writer);
}

void cBodyPod::Load(cByteReader& reader)
{
    cSurfacePod::Load(reader);
    m_LowPolyName = reader.ReadZString();
    m_Ellipsoid.Load(reader);
}

void cBodyPod::Startup()
{
    cSurfacePod::Startup();
    cModel* model = m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr;
    m_LowPolyNode = m_LowPolyName.IsEmpty() ? nullptr : FindRebindNode(model, m_LowPolyName);
    UpdateFromInvention();
}

void cBodyPod::UpdateFromInvention()
{
    cSurfacePod::UpdateFromInvention();
    const float armour = m_OwnerEntity ? m_OwnerEntity->GetModifier(MODIFIER_ARMOR_ABSORB) : 0;
    m_DamageFactor = std::max(MIN_DAMAGE_FACTOR, 1 - armour / 100);
}

bool cBodyPod::IsHullPod() const
{
    return m_Description && m_Description->m_PodType && m_Description->m_PodType->ID == cPodServer::HULL_POD;
}

float cBodyPod::GetMaxHP() const
{
    if (!m_OwnerEntity)
        return 0;
    if (IsHullPod())
        return m_OwnerEntity->GetMaxHP();
    return m_OwnerEntity->GetMaxHP() * GetBodyDescription()->m_MaxHPPercent / 100;
}

float cBodyPod::GetHP() const
{
    return IsHullPod() && m_OwnerEntity ? m_OwnerEntity->GetHP() : m_HP;
}

bool cBodyPod::IsWorking() const
{
    return m_Enable && GetHP() > 0;
}

c3dNode* cBodyPod::GetSubObjectNode()
{
    if (c3dNode* lowPoly = m_LowPolyNode.Get())
        return lowPoly;
    return cSurfacePod::GetSubObjectNode();
}

float cBodyPod::GetDistance(const tVec3<float>& point)
{
    if (m_LowPolyNode.Get())
        return Distance(GetSubObjectPosition(), point);
    if (!GetBodyDescription()->m_HasEllipsoid)
        return 0;
    // An unbound pod has no volume to measure.
    const c3dNode* node = GetBoundNode();
    if (!node)
        return 0;
    m_Ellipsoid.Set(GetBodyDescription()->m_EllipsoidSize, *node);
    return m_Ellipsoid.GetDistance(point);
}

bool cBodyPod::IsPointInside(const tVec3<float>& point)
{
    if (!IsWorking() || m_LowPolyNode.Get() || !GetBodyDescription()->m_HasEllipsoid)
        return false;
    const c3dNode* node = GetBoundNode();
    if (!node)
        return false;
    m_Ellipsoid.Set(GetBodyDescription()->m_EllipsoidSize, *node);
    return m_Ellipsoid.IsPointInside(point);
}

int cBodyPod::IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray)
{
    if (!IsWorking())
        return RAY_MISS;
    if (c3dNode* lowPoly = m_LowPolyNode.Get())
    {
        tVec3<float> hit, hitNormal;
        if (!lowPoly->IntersectMesh(ray, hit, hitNormal))
            return RAY_MISS;
        if (point)
            *point = hit;
        if (normal)
            *normal = hitNormal;
        return RAY_HIT;
    }
    // A ray that reaches an entity's pods has passed the entity's own sphere, which its hull fills: it mostly meets
    // the hull, and the quick look at a bounding sphere would rarely spare anything.
    return PlaceEllipsoidForRay() ? m_Ellipsoid.IntersectRayDirectly(point, normal, ray) : RAY_MISS;
}

bool cBodyPod::DoesRayStartInside(const cRayProbe& ray)
{
    // The low-poly mesh tells only whether and where it is met.
    return IsWorking() && !m_LowPolyNode.Get() && PlaceEllipsoidForRay() && m_Ellipsoid.DoesRayStartInside(ray);
}

bool cBodyPod::PlaceEllipsoidForRay()
{
    if (!GetBodyDescription()->m_HasEllipsoid)
        return false;
    const c3dNode* node = GetBoundNode();
    if (!node)
        return false;
    m_Ellipsoid.Set(GetBodyDescription()->m_EllipsoidSize, *node);
    return true;
}

void cBodyPod::Kill()
{
    if (!m_Enable)
        return;
    m_HP = 0;
    PlayDeathEffect();
}

void cBodyPod::DamageHP(float amount, cBulletEntity* source)
{
    if (!IsWorking() || m_OwnerEntity->m_Invulnerable || amount <= 0)
        return;
    const float damage = amount * m_DamageFactor;
    const bool hull = IsHullPod();
    if (!hull)
        m_HP = std::max(0.0f, m_HP - damage);

    // The hull's damage may kill the owner, which kills this pod too: look again afterwards.
    m_OwnerEntity->DamageHP1(damage, source);
    if (!IsWorking())
    {
        if (m_Enable)
            PlayDeathEffect();
    }
    else if (!source && damage > FIELD_EFFECT_THRESHOLD)
        PlayFieldEffect();
}

void cBodyPod::ScriptDamageHP(float amount, bool withEffect)
{
    if (!IsWorking() || amount <= 0)
        return;
    if (!IsHullPod())
        m_HP = std::max(0.0f, m_HP - amount);
    if (!IsWorking())
        PlayDeathEffect();
    else if (withEffect)
        PlayFieldEffect();
}

void cBodyPod::DamageColony(float amount, cBulletEntity* source)
{
    cPlanet* planet = KindCast<cPlanet>(m_OwnerEntity);
    if (planet && IsWorking() && !planet->m_Invulnerable)
        planet->DamagePopulation(amount * m_DamageFactor, source);
}

void cBodyPod::RepairHP(float hp, float maxHpPercent)
{
    if (IsHullPod() || hp <= 0 || !m_OwnerEntity)
        return;
    if (const cShip* ship = KindCast<cShip>(m_OwnerEntity))
        if (const cGroup* group = ship->GetGroup(); group && group->IsInBattle())
            return;
    const float ownerMax = m_OwnerEntity->GetMaxHP();
    // An owner without hit points gives no share to repair by.
    if (ownerMax <= 0)
        return;
    if (m_OwnerEntity->GetHP() / ownerMax < GetBodyDescription()->m_RepairPercent / 100)
        return;
    const float max = GetMaxHP();
    if (max > 0 && !(m_HP / max < maxHpPercent))
        return;
    if (m_HP <= 0)
    {
        m_Enable = true;
        Revive();
    }
    // A stunned section keeps its hit points until the stun is over.
    if (!IsStunned())
        m_HP = std::min(max, m_HP + max * hp / ownerMax);
}

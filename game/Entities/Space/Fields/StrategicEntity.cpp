#include "game/Entities/Space/Fields/StrategicEntity.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/DebugSwitches.h"

#include <algorithm>
#include <cmath>

namespace
{
// The developer display level at which fields draw their spheres.
constexpr int FIELD_DEBUG_LEVEL = 9;

float LargestComponent(const tVec3<float>& v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

float SphereContribution(const cFieldSphere& sphere, float distanceSquared)
{
    if (distanceSquared >= sphere.m_OuterRadius * sphere.m_OuterRadius)
        return 0;
    if (distanceSquared < sphere.m_InnerRadius * sphere.m_InnerRadius)
        return sphere.m_Value;
    const float falloff =
        (std::sqrt(distanceSquared) - sphere.m_InnerRadius) / (sphere.m_OuterRadius - sphere.m_InnerRadius);
    return (1 - falloff) * sphere.m_Value;
}
} // namespace

void cStrategicEntity::InitFromBase(const cBaseProduct& base)
{
    cSpaceEntity::InitFromBase(base);
    m_HeroSkill = GetBase() ? cHeroSkillServer::Get().FindSkill(GetBase()->m_Skill) : nullptr;
}

void cStrategicEntity::Startup()
{
    // A load revives the entity before the running level ends, and that level's end empties the server.
    m_HeroSkill = GetBase() ? cHeroSkillServer::Get().FindSkill(GetBase()->m_Skill) : nullptr;
    cSpaceEntity::Startup();
}

void cStrategicEntity::StartScenario()
{
    cSpaceEntity::StartScenario();
    StartKind();
}

void cStrategicEntity::RefreshGfx()
{
    cSpaceEntity::RefreshGfx();
    if (m_Model && DebugDisplayMode == FIELD_DEBUG_LEVEL)
        GetDebugInfo();
}

void cStrategicEntity::GetDebugInfo()
{
    // The screens draw the spheres, which they read from the type, in place of the other entities' information.
    GameUI().DrawEntityInfo(*this);
}

float cStrategicEntity::GetFieldStrength(const tVec3<float>& point) const
{
    const cBaseStrategicEntity* type = GetBase();
    if (!type || !m_Model)
        return 0;
    const float reach = LargestComponent(m_Model->GetScale()) * type->m_BoundingRadius;
    // A point on the bounding sphere still counts as inside.
    if ((point - GetPosition()).LengthSq() > reach * reach)
        return 0;
    mat4x4 toModel = m_Model->GetWorldMatrix();
    toModel.InvertOrthogonal();
    const tVec3<float> local = toModel.TransformPoint(point);
    float strongest = 0;
    for (const cFieldSphere& sphere : type->m_Spheres)
        strongest = std::max(strongest, SphereContribution(sphere, (local - sphere.m_RelPos).LengthSq()));
    return strongest;
}

void cStrategicEntity::ApplyStrategicFields(int classID, const cSolarSystem* solarSystem, const tVec3<float>& point,
                                            std::vector<float>& modifiers)
{
    float strength = 0;
    const cStrategicEntity* representative = nullptr;
    for (cProductHolder::iterator walk = cProductHolder::iterator::Begin(classID); cProduct* product = walk.Current();
         walk.Next())
    {
        const auto* field = KindCast<cStrategicEntity>(product);
        if (!field || !field->IsAlive())
            continue;
        representative = field;
        if (field->GetSolarSystem() == solarSystem)
            strength = std::max(strength, field->GetFieldStrength(point));
    }
    if (strength <= 0 || !representative)
        return;
    const int protection = representative->GetBase()->m_Modifier;
    if (protection != MODIFIER_DUMMY_MODIFIER && static_cast<size_t>(protection) < modifiers.size())
        strength *= 1 - modifiers[static_cast<size_t>(protection)] / 100;
    if (!representative->m_HeroSkill)
        return;
    for (const tProductPtr<cModifierPair>& pair : representative->m_HeroSkill->GetPairs())
        pair->AddTo(modifiers, strength);
}

float cStrategicEntity::GetFieldRadius() const
{
    const cBaseStrategicEntity* type = GetBase();
    if (!type)
        return 0;
    float radius = 0;
    for (const cFieldSphere& sphere : type->m_Spheres)
        radius = std::max(radius, sphere.m_OuterRadius);
    return m_Model ? radius * GetSize().x : radius;
}

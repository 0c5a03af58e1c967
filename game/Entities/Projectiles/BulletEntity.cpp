#include "game/Entities/Projectiles/BulletEntity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Anchors/PosEntityNodeSpace.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SolarSystemObstacles.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/KindModel.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Pod.h"

#include <algorithm>
#include <bit>

namespace
{
int LiveCount = 0;
int ActiveCount = 0;

struct cEffectKey
{
    const char* m_Key;
    const char* m_SlotName;
    int cBaseBulletEntity::*m_Slot;
};

const cEffectKey EffectKeys[] = {
    {"SelfDestructEffect", "BulletEntity::SelfDestruct", &cBaseBulletEntity::m_SelfDestructEffect},
    {"OnSourceEffect", "BulletEntity::OnSource", &cBaseBulletEntity::m_OnSourceEffect},
    {"ShootEffect", "BulletEntity::Shoot", &cBaseBulletEntity::m_ShootEffect},
    {"OnShieldEffect", "BulletEntity::OnShield", &cBaseBulletEntity::m_OnShieldEffect},
    {"OnTargetEffect", "BulletEntity::OnTarget", &cBaseBulletEntity::m_OnTargetEffect},
    {"OnPlanetEffect", "BulletEntity::OnPlanet", &cBaseBulletEntity::m_OnPlanetEffect},
    {"OnPlanetShieldEffect", "BulletEntity::OnPlanetShield", &cBaseBulletEntity::m_OnPlanetShieldEffect},
};

const char* const TypeWords[] = {"Laser",  "Ion",     "Proton", "Quantum", "Missile",
                                 "Rocket", "Torpedo", "Varek",  "Infector"};

CString NameOf(const c3dNode* node)
{
    return node ? node->GetName() : CString();
}
} // namespace

cBaseBulletEntity::cBaseBulletEntity() = default;
cBaseBulletEntity::~cBaseBulletEntity() = default;

void cBaseBulletEntity::ReadParameters(const cIASection& section)
{
    cBaseEntity::ReadParameters(section);
    m_Effects = std::make_unique<cBaseEffectServer>(section);
    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "Type")
        {
            for (int i = 0; i < static_cast<int>(std::size(TypeWords)); ++i)
                if (std::string_view(item.GetString()) == TypeWords[i])
                    m_Type = i + 1;
        }
        else if (key == "Model")
            m_Model = item.GetString();
        else if (key == "EnableShieldImmunize")
            m_EnableShieldImmunize = FloatToInt(item.GetFloat()) != 0;
        else
            for (const cEffectKey& effect : EffectKeys)
                if (key == effect.m_Key)
                {
                    const bool autoStart = item.HasValue(1) && FloatToInt(item.GetFloat(1)) != 0;
                    this->*effect.m_Slot = m_Effects->AddEffectSlot(effect.m_SlotName, item.GetString(), autoStart);
                }
    }
}

cBulletEntity::cBulletEntity()
{
    ++LiveCount;
}

cBulletEntity::~cBulletEntity()
{
    if (m_Visible)
        --ActiveCount;
    --LiveCount;
}

int cBulletEntity::GetLiveCount()
{
    return LiveCount;
}

int cBulletEntity::GetActiveCount()
{
    return ActiveCount;
}

void cBulletEntity::InitFromBase(const cBaseProduct& base)
{
    cEntity::InitFromBase(base);
    const cBaseBulletEntity& type = static_cast<const cBaseBulletEntity&>(base);
    if (type.m_Model.IsEmpty())
        m_Model = std::make_unique<cMobileModel>("BulletDummy");
    else
    {
        // Lit by its solar system's sun, as the ships that fire it are.
        m_Model = LoadTypeModel(type, type.m_Model);
        m_Model->SetLightGroup(ENTITY_LIGHT_GROUP);
    }
    m_Model->SetHidden(true);
    if (type.m_Effects)
        m_Effects = std::make_unique<cEffectServer>(*type.m_Effects);
}

void cBulletEntity::FinishCreation()
{
    cEntity::FinishCreation();
    if (m_Effects)
        m_Effects->SetModel(m_Model.get());
}

void cBulletEntity::RegisterMembers(cMemberTable& members) const
{
    cEntity::RegisterMembers(members);
    members.AddMember("SolarSystemID", &cBulletEntity::m_SolarSystemID);
    members.AddMember("FireRange", &cBulletEntity::m_FireRange);
    members.AddMember("Kill", &cBulletEntity::m_Kill);
    members.AddMember("Damage", &cBulletEntity::m_Damage);
    members.AddMember("AreaEffect", &cBulletEntity::m_AreaEffect);
    members.AddMember("StunChance", &cBulletEntity::m_StunChance);
    members.AddMember("ECMResistance", &cBulletEntity::m_ECMResistance);
    members.AddMember("StartSpeed", &cBulletEntity::m_StartSpeed);
    members.AddMember("MaxSpeed", &cBulletEntity::m_MaxSpeed);
    members.AddMember("Acceleration", &cBulletEntity::m_Acceleration);
    members.AddMember("MaxAngular", &cBulletEntity::m_MaxAngular);
    members.AddMember<cBulletEntity>("SourceEntity", [](cBulletEntity& b) -> auto& { return b.m_SourceEntity.Raw(); });
    members.AddMember<cBulletEntity>("TargetEntity", [](cBulletEntity& b) -> auto& { return b.m_TargetEntity.Raw(); });
    members.AddMember("Visible", &cBulletEntity::m_Visible);
    members.AddMember<cBulletEntity>("DestinationEntity",
                                     [](cBulletEntity& b) -> auto& { return b.m_DestinationEntity.Raw(); });
    members.AddMember("DestinationPod", &cBulletEntity::m_DestinationPod);
    members.AddCallback<&cBulletEntity::OnSrcDeath>("OnSrcDeath");
    members.AddCallback<&cBulletEntity::OnTrgDeath>("OnTrgDeath");
    members.AddCallback<&cBulletEntity::OnDstDeath>("OnDstDeath");
    members.AddMember("ActiveRefresh", &cBulletEntity::m_ActiveRefresh);
    members.AddMember("EnableAutoDestruct", &cBulletEntity::m_EnableAutoDestruct);
    members.AddMember("SourceClassID", &cBulletEntity::m_SourceClassID);
}

int cBulletEntity::GetProjectileType() const
{
    const cBaseBulletEntity* base = GetBulletBase();
    return base ? base->m_Type : PROJECTILE_NONE;
}

void cBulletEntity::SetSolarSystem(int solarSystemID)
{
    if (solarSystemID == m_SolarSystemID)
        return;
    m_SolarSystemID = solarSystemID;
    AttachModelToScene();
}

void cBulletEntity::AttachModelToScene()
{
    // Its effects draw, and its sounds play, in the scene of its model.
    const cWorld* world = cWorld::GetIfExists();
    if (!m_Model || !world || m_SolarSystemID < 0 ||
        static_cast<size_t>(m_SolarSystemID) >= world->m_SolarSystems.size())
        return;
    if (const cSolarSystem* system = world->m_SolarSystems[static_cast<size_t>(m_SolarSystemID)])
        m_Model->SetScene(system->GetScene());
}

void cBulletEntity::Save(cByteWriter& writer) const
{
    cEntity::Save(writer);
    writer.WriteZString(m_SourceNodeName);
    writer.WriteZString(m_TargetNodeName);
}

void cBulletEntity::Load(cByteReader& reader)
{
    cEntity::Load(reader);
    m_SourceNodeName = reader.ReadZString();
    m_TargetNodeName = reader.ReadZString();
}

void cBulletEntity::ResolveNode(const CString& name, cSpaceEntity* entity, t3dLink<c3dNode>& node)
{
    if (!entity)
        return;
    cModel* model = entity->GetModel();
    if (name.IsEmpty() || !model)
        node = nullptr;
    else if (std::string_view(model->GetName()) == std::string_view(name))
        node = model;
    else if (c3dNode* found = KindCast<c3dNode>(model->FindNode(name)))
        node = found;
    else
        node = model;
}

bool cBulletEntity::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks()
        .Keeps(source, event, handler)
        .value_or(cEntity::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cBulletEntity::SavedLinks() const
{
    cSavedLinks links(*this);
    m_SourceEntity.Follow(links);
    m_TargetEntity.Follow(links);
    m_DestinationEntity.Follow(links);
    // A planet lets go of what aims at it when one of its buildings goes, too.
    links.Follow<&cBulletEntity::OnTrgDeath>(ENTITY_EVENT_BUILDINGS_CHANGED, {KindCast<cPlanet>(m_TargetEntity.Get())});
    links.Follow<&cBulletEntity::OnDstDeath>(ENTITY_EVENT_BUILDINGS_CHANGED,
                                             {KindCast<cPlanet>(m_DestinationEntity.Get())});
    return links;
}

void cBulletEntity::Startup()
{
    cEntity::Startup();
    SavedLinks().Renew();
    AttachModelToScene();
    // The model's own state is not saved; it is made again from the members, so a shot in flight shows again.
    if (m_Model)
        m_Model->SetHidden(!m_Visible);
    ResolveNode(m_SourceNodeName, m_SourceEntity.Get(), m_SourceNode);
    ResolveNode(m_TargetNodeName, m_TargetEntity.Get(), m_TargetNode);
    if (m_Effects)
    {
        m_Effects->SetModel(m_Model.get());
        m_Effects->StartAutoEffects();
    }
}

void cBulletEntity::DeleteSelf()
{
    ClearLinks();
    cEntity::DeleteSelf();
}

void cBulletEntity::SetSource(cSpaceEntity* entity, c3dNode* node)
{
    c3dNode* source = node || !entity ? node : entity->GetModel();
    m_SourceNodeName = NameOf(source);
    m_SourceNode = source;
    m_SourceEntity.Set(entity);
    // Without a source the class stays, so that the race weapon still knows what fired it.
    if (const cShip* ship = KindCast<cShip>(entity))
        m_SourceClassID = ship->GetClassSize();
    else if (entity)
        m_SourceClassID = -1;
}

namespace
{
/// A planet also lets go of what aims at it when one of its buildings is destroyed.
template <auto Handler> void FollowPlanet(cSpaceEntity* entity, cBulletEntity* bullet, bool follow)
{
    if (!KindCast<cPlanet>(entity))
        return;
    if (follow)
        entity->GetEvents().Add(cEvent::Make<Handler>(ENTITY_EVENT_BUILDINGS_CHANGED, bullet));
    else
        entity->GetEvents().template Remove<Handler>(ENTITY_EVENT_BUILDINGS_CHANGED, bullet);
}
} // namespace

void cBulletEntity::SetTarget(cSpaceEntity* entity, c3dNode* node)
{
    c3dNode* target = entity ? (node ? node : entity->GetModel()) : nullptr;
    m_TargetNodeName = NameOf(target);
    m_TargetNode = target;
    if (entity == m_TargetEntity.Get())
        return;
    OnTargetChanging(entity);
    FollowPlanet<&cBulletEntity::OnTrgDeath>(m_TargetEntity.Get(), this, false);
    m_TargetEntity.Set(entity);
    FollowPlanet<&cBulletEntity::OnTrgDeath>(entity, this, true);
}

void cBulletEntity::SetDestination(cSpaceEntity* entity, cPod* pod)
{
    if (entity == m_DestinationEntity.Get())
    {
        m_DestinationPod = entity ? pod : nullptr;
        return;
    }
    OnDestinationChanging(entity);
    FollowPlanet<&cBulletEntity::OnDstDeath>(m_DestinationEntity.Get(), this, false);
    // A destination needs a pod.
    if (!entity || !pod)
    {
        m_DestinationEntity.Set(nullptr);
        m_DestinationPod = nullptr;
        return;
    }
    m_DestinationEntity.Set(entity);
    m_DestinationPod = pod;
    FollowPlanet<&cBulletEntity::OnDstDeath>(entity, this, true);
}

void cBulletEntity::ClearLinks()
{
    SetSource(nullptr, nullptr);
    SetTarget(nullptr, nullptr);
    SetDestination(nullptr, nullptr);
}

void cBulletEntity::OnSrcDeath()
{
    OnSourceDeath();
    SetSource(nullptr, nullptr);
}

void cBulletEntity::OnTrgDeath()
{
    OnTargetDeath();
    SetTarget(nullptr, nullptr);
}

void cBulletEntity::OnDstDeath()
{
    OnDestinationDeath();
    SetDestination(nullptr, nullptr);
}

int cBulletEntity::TickChannel(int networkChannel)
{
    return cGame::IsSinglePlayer() ? CHANNEL_EVERY_FRAME : networkChannel;
}

void cBulletEntity::SetEffectVisible(bool hidden)
{
    const cSpaceEntity* source = m_SourceEntity.Get();
    const bool sourceHidden = source && source->GetModel() && source->GetModel()->IsHiddenInTree();
    if (m_Effects)
        m_Effects->SetHidden(hidden || sourceHidden);
}

void cBulletEntity::SetVisible(bool visible)
{
    if (m_Model)
        m_Model->SetHidden(!visible);
    if (!visible)
    {
        if (const cBaseBulletEntity* base = GetBulletBase(); base && m_Effects)
            for (const cEffectKey& effect : EffectKeys)
                m_Effects->StopEffect(base->*effect.m_Slot, true);
        if (m_Visible)
            --ActiveCount;
        m_Visible = false;
        if (m_EnableAutoDestruct)
            DeleteSelf();
        return;
    }
    if (!m_Visible)
        ++ActiveCount;
    m_Visible = true;
}

void cBulletEntity::Shoot()
{
    m_SpecialEffectDone = false;
    const cBaseBulletEntity* base = GetBulletBase();
    if (m_Effects && base)
    {
        m_Effects->StartAutoEffects();
        cEffect* effect = m_Effects->Play(base->m_OnSourceEffect);
        cSpaceEntity* source = m_SourceEntity.Get();
        if (c3dNode* node = m_SourceNode.Get(); effect && source && node)
        {
            effect->ClearVectors();
            effect->AddVector(node->GetWorldMatrix().Row(0).Normalized());
            effect->ClearPositions();
            effect->AddPosition<Effect::cPosEntityNodeSpace>(*source, node, tVec3<float>());
            effect->Start(true);
        }
    }
    Launch();
}

void cBulletEntity::SelfDestruct()
{
    if (!m_ActiveRefresh)
        return;
    m_ActiveRefresh = false;
    if (const cBaseBulletEntity* base = GetBulletBase(); base && m_Effects)
    {
        m_Effects->StopEffect(base->m_ShootEffect, true);
        m_Effects->PlayAndStart(base->m_SelfDestructEffect, true);
    }
}

float cFlightState::GetOnDstCounter() const
{
    return std::bit_cast<float>(m_OnDstCounterBits);
}

void cFlightState::SetOnDstCounter(float counter)
{
    m_OnDstCounterBits = std::bit_cast<int32_t>(counter);
}

bool cBulletEntity::IsAnyEffectPlaying() const
{
    const cBaseBulletEntity* base = GetBulletBase();
    if (!base || !m_Effects)
        return false;
    for (const cEffectKey& effect : EffectKeys)
        if (m_Effects->IsPlaying(base->*effect.m_Slot))
            return true;
    return false;
}

bool cBulletEntity::RefreshGfx()
{
    if (!m_Visible)
        return false;
    if (m_Effects)
        m_Effects->Refresh();
    return Refresh();
}

void cBulletEntity::Render()
{
    UpdateVisuals();
    if (m_Effects)
        m_Effects->Render();
}

void cBulletEntity::Render2()
{
    UpdateVisuals2();
    if (m_Effects)
        m_Effects->RenderLate();
}

void cBulletEntity::RefreshAllGfx(int shownSolarSystemID)
{
    // A projectile that is let go may destroy itself in the walk, so the walk runs over a copy of the list; it is
    // kept, so that a frame allocates nothing once the list has grown to its size.
    static std::vector<cBulletEntity*> walk;
    walk.clear();
    for (cBulletEntity& bullet : AllProducts<cBulletEntity>())
        walk.push_back(&bullet);
    for (cBulletEntity* bullet : walk)
    {
        const bool shown = bullet->m_SolarSystemID == shownSolarSystemID && shownSolarSystemID >= 0;
        if (bullet->RefreshGfx() && shown)
            bullet->Render();
    }
}

void cBulletEntity::RenderAllLate(int shownSolarSystemID)
{
    if (shownSolarSystemID < 0)
        return;
    for (cBulletEntity& bullet : AllProducts<cBulletEntity>())
        if (bullet.m_SolarSystemID == shownSolarSystemID)
            bullet.Render2();
}

tVec3<float> cBulletEntity::GetPosition() const
{
    return m_Model ? m_Model->GetWorldMatrix().Translation() : tVec3<float>();
}

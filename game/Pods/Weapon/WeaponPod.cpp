#include "game/Pods/Weapon/WeaponPod.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/GameLogic/Game.h"

namespace
{
constexpr int MULTIPLAYER_CHANNEL = CHANNEL_SKIP_20HZ_B;
constexpr int SINGLE_PLAYER_CHANNEL = CHANNEL_EVERY_FRAME;
constexpr float WEAPON_STUN_EFFECT_SCALE = 3.0f;

int RefreshChannel()
{
    return cGame::IsSinglePlayer() ? SINGLE_PLAYER_CHANNEL : MULTIPLAYER_CHANNEL;
}

/// The owner's type, and the model file that it names, where a missing or misplaced node is to be looked for.
CString OwnerTypeName(const cSpaceEntity* owner)
{
    const cBaseSpaceEntity* base = owner ? owner->GetBase() : nullptr;
    if (!base)
        return {};
    return base->m_Model.IsEmpty() ? base->GetName() : base->GetName() + " (model " + base->m_Model + ")";
}

/// Under: the same node, or its direct child.
bool IsUnder(const c3dNode* node, const c3dNode* parent)
{
    return node && (node == parent || node->GetParent() == parent);
}
} // namespace

cBaseWeaponPod::cBaseWeaponPod(const cIASection& section, cBaseSpaceEntity& ownerBase,
                               std::span<const CString> prefixes)
    : cBaseSurfacePod(section, ownerBase, prefixes),
      m_TurretMinAngle(-Pi),
      m_TurretMaxAngle(Pi),
      m_BarellMinAngle(-HalfPi),
      m_BarellMaxAngle(HalfPi)
{
    if (!m_PodType || m_PodType->Category != PODCAT_WEAPON)
    {
        if (const cIAItem* podType = section.GetItem("pod_type"))
            LogAssertion("This pod not a weapon", *podType);
        else
            LogAssertion("This pod not a weapon", section);
    }
    m_EffectScale = WEAPON_STUN_EFFECT_SCALE;

    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "DeathEffect")
            m_DeathEffectSlot = ReadEffectSlot("WeaponPod::Death", item);
        else if (key == "MaxHPPercent")
            m_MaxHPPercent = item.GetFloat();
        else if (key == "TurretObjName")
            m_TurretObjName = item.GetString();
        else if (key == "BarellObjName")
            m_BarellObjName = item.GetString();
        else if (key == "MuzzleObjName")
            for (const cIAValue& value : item)
                m_MuzzleObjName.push_back(value.GetString());
        else if (key == "DelayForLostTarget")
            m_DelayForLostTarget = std::max(0, FloatToInt(item.GetFloat()));
        else if (key == "TurretMinAngle")
            m_TurretMinAngle = item.GetFloat() * Pi / 180;
        else if (key == "TurretMaxAngle")
            m_TurretMaxAngle = item.GetFloat() * Pi / 180;
        else if (key == "BarellMinAngle")
            m_BarellMinAngle = item.GetFloat() * Pi / 180;
        else if (key == "BarellMaxAngle")
            m_BarellMaxAngle = item.GetFloat() * Pi / 180;
        else
            ReadSurfaceKey(item, "WeaponPod::Stun");
    }

    if (!ownerBase.IsKindOf<cBasePlanet>() && m_MuzzleObjName.empty())
        LogAssertion("Need MuzzleObjName", section);
    if (m_TurretMaxAngle < m_TurretMinAngle)
        std::swap(m_TurretMinAngle, m_TurretMaxAngle);
    if (m_BarellMaxAngle < m_BarellMinAngle)
        std::swap(m_BarellMinAngle, m_BarellMaxAngle);
    if (!m_HasEllipsoid)
        LogAssertion("Need EllipsoidSize", section);
}

std::optional<cBaseWeaponPod::cMisplacedNode> cBaseWeaponPod::FindMisplacedNode(const c3dNode& model) const
{
    const auto find = [&model](const CString& name) -> const c3dNode* {
        return name.IsEmpty() ? nullptr : KindCast<c3dNode>(model.FindNode(name));
    };
    const c3dNode* turret = find(m_TurretObjName);
    const c3dNode* barrel = find(m_BarellObjName);
    if (turret && !barrel)
        return cMisplacedNode{m_TurretObjName, {}};
    if (turret && !IsUnder(barrel, turret))
        return cMisplacedNode{m_TurretObjName, m_BarellObjName};
    if (barrel)
        for (const CString& name : m_MuzzleObjName)
            if (const c3dNode* muzzle = find(name); muzzle && !IsUnder(muzzle, barrel))
                return cMisplacedNode{m_BarellObjName, name};
    return std::nullopt;
}

// A weapon takes its values from its invention later, through UpdateFromInvention, not from an invention pod.
cWeaponPod::cWeaponPod(const cBaseWeaponPod* description, cInventionPod* /*inventionPod*/, cSpaceEntity* owner)
    : cSurfacePod(description, nullptr, owner)
{
    m_ShotParameters.Reset();
    BindNodes();
    SubscribeRefresh();
    AssignNewID();
}

cWeaponPod::~cWeaponPod()
{
    EndFollowing();
    UnsubscribeRefresh();
    if (m_TargetEntity)
        ChangeTarget(nullptr, nullptr);
    ClearBulletContainer();
}

const cBaseWeaponPod* cWeaponPod::GetWeaponDescription() const
{
    return static_cast<const cBaseWeaponPod*>(m_Description);
}

void cWeaponPod::BindNamedNode(t3dLink<c3dNode>& link, CString& boundName, const CString& name, const char* what,
                               quat* restRotation)
{
    link = {};
    boundName = CString();
    if (name.IsEmpty())
        return;
    cModel* model = m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr;
    c3dNode* node = model ? KindCast<c3dNode>(model->FindNode(name)) : nullptr;
    if (!node)
    {
        LogAssertion(CString(what) + "(" + name + ") subobject not found in " + OwnerTypeName(m_OwnerEntity));
        return;
    }
    boundName = node->GetName();
    link = node;
    if (restRotation)
        *restRotation = node->GetRotation();
}

void cWeaponPod::BindNodes()
{
    const cBaseWeaponPod* description = GetWeaponDescription();
    BindNamedNode(m_Turret, m_TurretName, description->m_TurretObjName, "Turret", &m_TurretRestRotation);
    BindNamedNode(m_Barell, m_BarellName, description->m_BarellObjName, "Barell", &m_BarellRestRotation);
    for (const CString& name : description->m_MuzzleObjName)
    {
        cSubObjectLink muzzle;
        BindNamedNode(muzzle.m_Node, muzzle.m_Name, name, "Muzzle", nullptr);
        if (c3dNode* node = muzzle.Get())
        {
            node->SetScale({1, 1, 1});
            m_Muzzles.push_back(std::move(muzzle));
        }
    }
    ChooseAimNodes();
}

void cWeaponPod::ChooseAimNodes()
{
    if (const cModel* model = m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr)
        if (const auto misplaced = GetWeaponDescription()->FindMisplacedNode(*model))
            LogAssertion(
                "Bad model hierarchy(" +
                (misplaced->m_Node.IsEmpty() ? CString("Need Barell") : misplaced->m_Above + ":" + misplaced->m_Node) +
                ") in " + OwnerTypeName(m_OwnerEntity));

    if (m_Turret.Get())
    {
        m_SubObjectName = m_TurretName;
        m_SubObjectNode = m_Turret.Get();
    }
    else if (m_Barell.Get())
    {
        m_SubObjectName = m_BarellName;
        m_SubObjectNode = m_Barell.Get();
        m_TurretName = m_BarellName;
        m_Turret = m_Barell.Get();
        m_TurretRestRotation = m_BarellRestRotation;
    }
    else if (!m_Muzzles.empty())
    {
        // One node carries the whole weapon.
        c3dNode* muzzle = m_Muzzles.front().Get();
        m_SubObjectName = m_Muzzles.front().m_Name;
        m_SubObjectNode = muzzle;
        m_Turret = muzzle;
        m_Barell = muzzle;
        m_TurretName = m_BarellName = m_Muzzles.front().m_Name;
        m_TurretRestRotation = muzzle->GetRotation();
        m_BarellRestRotation = muzzle->GetRotation();
    }
    // A planet's weapon without any node stays on the whole model.
}

void cWeaponPod::RebindNodes(c3dNode* model)
{
    EndFollowing();
    m_Turret = FindRebindNode(model, m_TurretName);
    m_Barell = FindRebindNode(model, m_BarellName);
    for (cSubObjectLink& muzzle : m_Muzzles)
        muzzle.m_Node = FindRebindNode(model, muzzle.m_Name);
}

void cWeaponPod::BindToModel(c3dNode* model)
{
    cSurfacePod::BindToModel(model);
    RebindNodes(model);
}

void cWeaponPod::Startup()
{
    cSurfacePod::Startup();
    RebindNodes(m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr);
    // The nodes turn only while the angles move: a loaded model stands at rest until they are put back.
    ApplyAngles();
    // The saved game had the same shots in it: the pool stays, so that the loaded game fires as the saved one.
    CalcShotParameters();
}

void cWeaponPod::SubscribeRefresh()
{
    GameTimerServer().Add(MakeCallback<&cWeaponPod::Refresh20>(this), RefreshChannel());
}

void cWeaponPod::UnsubscribeRefresh()
{
    GameTimerServer().Remove(MakeCallback<&cWeaponPod::Refresh20>(this), MULTIPLAYER_CHANNEL);
    GameTimerServer().Remove(MakeCallback<&cWeaponPod::Refresh20>(this), SINGLE_PLAYER_CHANNEL);
}

void cWeaponPod::UpdateFromInvention()
{
    // A weapon without numbers yet, as a loaded one is until it starts, fired nothing under other numbers: its pool
    // came with the saved game and stays.
    const bool hadNumbers = !m_ShotParameters.m_Unset;
    CalcShotParameters();
    if (hadNumbers)
        ClearBulletContainer();
}

void cWeaponPod::CalcShotParameters()
{
    cSurfacePod::UpdateFromInvention();
    if (!m_OwnerEntity)
        return;
    m_ShotParameters.Calculate(*m_OwnerEntity, GetInvention(), m_Description ? m_Description->m_PodType : nullptr);
    LoadProjectileType(m_ShotParameters.m_BulletName);
}

void cWeaponPod::LoadProjectileType(const CString& name)
{
    // A known type needs no look at the disk: a group's modifiers bring every weapon of its ships here again.
    if (name.IsEmpty() || cBaseServer::Get().Find(name))
        return;
    // A type that cannot be loaded is told of at the first shot, which then fires nothing.
    if (!FileExists(cFactory::GetBaseFileName(name)))
        return;
    try
    {
        cFactory::Get().GetBaseByName(name);
    }
    catch (const cFileException&)
    {
    }
}

CString cWeaponPod::GetStateText() const
{
    const cShotParameters& shot = m_ShotParameters;
    return CStringFormat("Shot %s class %d range %g damage %g kill %g reload %g miss %g speed %g%s\n",
                         shot.m_BulletName.c_str(), shot.m_WeaponClass, shot.m_Range, shot.m_Damage, shot.m_Kill,
                         shot.m_ReloadTime, shot.m_MissChance, shot.m_MaxSpeed, shot.m_Unset ? " unset" : "");
}

float cWeaponPod::GetMaxHP() const
{
    return m_OwnerEntity ? m_OwnerEntity->GetMaxHP() * GetWeaponDescription()->m_MaxHPPercent / 100 : 0;
}

bool cWeaponPod::IsEngaged() const
{
    return m_VisibleTarget && m_TargetEntity && m_TargetPod;
}

bool cWeaponPod::UpdateEllipsoid()
{
    const c3dNode* node = GetBoundNode();
    if (!node)
        return false;
    m_Ellipsoid.Set(GetWeaponDescription()->m_EllipsoidSize, *node);
    return true;
}

float cWeaponPod::GetDistance(const tVec3<float>& point)
{
    // An unbound pod has no volume.
    return UpdateEllipsoid() ? m_Ellipsoid.GetDistance(point) : 0;
}

bool cWeaponPod::IsPointInside(const tVec3<float>& point)
{
    return IsWorking() && UpdateEllipsoid() && m_Ellipsoid.IsPointInside(point);
}

int cWeaponPod::IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray)
{
    return IntersectProbe(point, normal, cRayProbe(ray));
}

int cWeaponPod::IntersectProbe(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray)
{
    return IsWorking() && UpdateEllipsoid() ? m_Ellipsoid.IntersectRay(point, normal, ray) : RAY_MISS;
}

bool cWeaponPod::DoesRayStartInside(const cRayProbe& ray)
{
    return IsWorking() && UpdateEllipsoid() && m_Ellipsoid.DoesRayStartInside(ray);
}

void cWeaponPod::RegisterMembers(cMemberTable& members) const
{
    cSurfacePod::RegisterMembers(members);
    members.AddMember("HP", &cWeaponPod::m_HP);
    members.AddMember("SelectMuzzle", &cWeaponPod::m_SelectMuzzle);
    members.AddMember("TurretAngle", &cWeaponPod::m_TurretAngle);
    members.AddMember("BarellAngle", &cWeaponPod::m_BarellAngle);
    members.AddMember("TargetEntity", &cWeaponPod::m_TargetEntity);
    members.AddMember("TargetPod", &cWeaponPod::m_TargetPod);
    members.AddMember("VisibleTarget", &cWeaponPod::m_VisibleTarget);
    members.AddMember("DelayForLostTarget", &cWeaponPod::m_DelayForLostTarget);
    members.AddMember("TargetTurretAngle", &cWeaponPod::m_TargetTurretAngle);
    members.AddMember("TargetBarellAngle", &cWeaponPod::m_TargetBarellAngle);
    members.AddMember("TurretAccuracy", &cWeaponPod::m_TurretAccuracy);
    members.AddMember("BarellAccuracy", &cWeaponPod::m_BarellAccuracy);
    members.AddMember("DelayForFire", &cWeaponPod::m_DelayForFire);
    members.AddMember("TimeAbsolute", &cWeaponPod::m_TimeAbsolute);
    members.AddMember("TimeAccuracy", &cWeaponPod::m_TimeAccuracy);
    members.AddMember("TimeLockTarget", &cWeaponPod::m_TimeLockTarget);
    members.AddMember("BulletContainer", &cWeaponPod::m_BulletContainer);
    members.AddCallback<&cWeaponPod::OnTargetDeath>("OnTargetDeath");
    members.AddCallback<&cWeaponPod::OnBulletDestroyed>("OnBulletDestroyed");
}

void cWeaponPod::Save(cByteWriter& writer) const
{
    cSurfacePod::Save(writer);
    for (const quat* rest : {&m_TurretRestRotation, &m_BarellRestRotation})
    {
        writer.Write(rest->x);
        writer.Write(rest->y);
        writer.Write(rest->z);
        writer.Write(rest->w);
    }
    m_Ellipsoid.Save(writer);
    writer.WriteZString(m_TurretName);
    writer.WriteZString(m_BarellName);
    writer.Write(static_cast<int32_t>(m_Muzzles.size()));
    for (const cSubObjectLink& muzzle : m_Muzzles)
        writer.WriteZString(muzzle.m_Name);
}

void cWeaponPod::Load(cByteReader& reader)
{
    EndFollowing();
    cSurfacePod::Load(reader);
    for (quat* rest : {&m_TurretRestRotation, &m_BarellRestRotation})
    {
        reader.Read(rest->x);
        reader.Read(rest->y);
        reader.Read(rest->z);
        reader.Read(rest->w);
    }
    m_Ellipsoid.Load(reader);
    m_TurretName = reader.ReadZString();
    m_BarellName = reader.ReadZString();
    m_Turret = {};
    m_Barell = {};
    const uint32_t count = reader.ReadCount(1);
    m_Muzzles.clear();
    for (uint32_t i = 0; i < count; ++i)
        m_Muzzles.push_back({.m_Name = reader.ReadZString()});
}

cBulletEntity* cWeaponPod::CreateBullet()
{
    const bool singlePlayer = cGame::IsSinglePlayer();
    for (cBulletEntity* bullet : m_BulletContainer)
        if (bullet && !(singlePlayer ? bullet->m_Visible : bullet->m_ActiveRefresh))
            return bullet;

    if (m_ShotParameters.m_BulletName.IsEmpty())
        return nullptr;
    tProductPtr<> product = cFactory::Get().CreateProductInPlay(m_ShotParameters.m_BulletName);
    cBulletEntity* bullet = KindCast<cBulletEntity>(product.get());
    if (!bullet)
        return nullptr;
    product.release();
    bullet->FinishCreation();
    bullet->m_EnableAutoDestruct = false;
    m_BulletContainer.push_back(bullet);
    bullet->GetEvents().Add(
        cEvent::Make<&cWeaponPod::OnBulletDestroyed>(ENTITY_EVENT_DESTROYED, this, static_cast<cRoot*>(bullet)));
    return bullet;
}

void cWeaponPod::OnBulletDestroyed(cRoot* bullet)
{
    std::erase_if(m_BulletContainer, [bullet](const cBulletEntity* pooled) { return pooled == bullet; });
}

void cWeaponPod::ClearBulletContainer()
{
    // A projectile in flight ends it and then destroys itself. In a network game only the flight counts, as in
    // CreateBullet, so that what each machine happens to draw decides nothing.
    const bool singlePlayer = cGame::IsSinglePlayer();
    for (cBulletEntity* bullet : std::exchange(m_BulletContainer, {}))
    {
        if (!bullet)
            continue;
        bullet->GetEvents().Remove<&cWeaponPod::OnBulletDestroyed>(ENTITY_EVENT_DESTROYED, this);
        if (singlePlayer ? bullet->m_Visible : bullet->m_ActiveRefresh)
            bullet->m_EnableAutoDestruct = true;
        else
            bullet->DeleteSelf();
    }
}

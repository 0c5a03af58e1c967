#include "game/Pods/SatelliteControllerPod.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/SatelliteEntity.h"

cBaseSatelliteControllerPod::cBaseSatelliteControllerPod(const cIASection& section, cBaseSpaceEntity& ownerBase,
                                                         std::span<const CString> prefixes)
    : cBaseSurfacePod(section, ownerBase, prefixes)
{
    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "HumanSatellite")
            m_HumanSatellite = item.GetString();
        else if (key == "MorvithSatellite")
            m_MorvithSatellite = item.GetString();
        else if (key == "QuellanSatellite")
            m_QuellanSatellite = item.GetString();
    }
}

cSatelliteControllerPod::cSatelliteControllerPod(const cBaseSatelliteControllerPod* description,
                                                 cInventionPod* inventionPod, cSpaceEntity* owner)
    : cSurfacePod(description, inventionPod, owner)
{
    if (ChooseSatelliteType())
    {
        CreateSatellite();
        if (m_Satellite)
        {
            AttachSatellite();
            m_Satellite->StartScenario();
            m_Satellite->SetHost(this);
            WatchSatellite();
        }
    }
    BindToSatellite();
    AssignNewID();
}

cSatelliteControllerPod::cSatelliteControllerPod(cForLoading, const cBaseSatelliteControllerPod* description,
                                                 cInventionPod* inventionPod, cSpaceEntity* owner)
    : cSurfacePod(description, inventionPod, owner)
{
    AssignNewID();
}

cSatelliteControllerPod::~cSatelliteControllerPod()
{
    if (cSatelliteEntity* satellite = m_Satellite)
    {
        satellite->GetEvents().Remove<&cSatelliteControllerPod::OnSatelliteDestroyed>(ENTITY_EVENT_DESTROYED, this);
        m_Satellite = nullptr;
        satellite->Death();
    }
}

bool cSatelliteControllerPod::ChooseSatelliteType()
{
    const auto* description = static_cast<const cBaseSatelliteControllerPod*>(m_Description);
    const cEmpire* empire = m_OwnerEntity ? m_OwnerEntity->GetOwner() : nullptr;
    const cRace* race = empire ? empire->GetRace() : nullptr;
    if (race && description)
    {
        // The race's name, or its identifier where the race list gives it no name, as the game's list does.
        const CString& raceName = race->GetName().IsEmpty() ? race->GetStringID() : race->GetName();
        if (StringEqualsNoCase(raceName, "Human"))
            m_SatelliteEntityBaseName = description->m_HumanSatellite;
        else if (StringEqualsNoCase(raceName, "Morvith"))
            m_SatelliteEntityBaseName = description->m_MorvithSatellite;
        else if (StringEqualsNoCase(raceName, "Quellan"))
            m_SatelliteEntityBaseName = description->m_QuellanSatellite;
    }
    // Another race has no satellite: the pod stays empty and its planet removes it.
    if (m_SatelliteEntityBaseName.IsEmpty())
    {
        LogWarning("No satellite type for the race of the planet's owner");
        return false;
    }
    return true;
}

void cSatelliteControllerPod::CreateSatellite()
{
    tProductPtr<> product = cFactory::Get().CreateProductInPlay(m_SatelliteEntityBaseName);
    m_Satellite = KindCast<cSatelliteEntity>(product.get());
    if (!m_Satellite)
        return;
    product.release();
    m_Satellite->FinishCreation();
}

void cSatelliteControllerPod::AttachSatellite()
{
    m_Satellite->SetOwner(m_OwnerEntity->GetOwner());
    m_Satellite->SetSolarSystem(m_OwnerEntity->GetSolarSystemID());
}

void cSatelliteControllerPod::WatchSatellite()
{
    m_Satellite->GetEvents().Add(
        cEvent::Make<&cSatelliteControllerPod::OnSatelliteDestroyed>(ENTITY_EVENT_DESTROYED, this));
}

void cSatelliteControllerPod::BindToSatellite()
{
    cModel* model = m_Satellite ? m_Satellite->GetModel() : nullptr;
    m_SubObjectNode = model;
    m_SubObjectName = model ? model->GetName() : CString();
}

void cSatelliteControllerPod::OnSatelliteDestroyed()
{
    m_Satellite = nullptr;
}

void cSatelliteControllerPod::RegisterMembers(cMemberTable& members) const
{
    cSurfacePod::RegisterMembers(members);
    members.AddMember("SatelliteEntityBaseName", &cSatelliteControllerPod::m_SatelliteEntityBaseName);
}

void cSatelliteControllerPod::Save(cByteWriter& writer) const
{
    cSurfacePod::Save(writer);
    writer.Write(static_cast<uint8_t>(m_Satellite ? 1 : 0));
    if (m_Satellite)
        m_Satellite->SaveMembers(writer);
}

void cSatelliteControllerPod::Load(cByteReader& reader)
{
    cSurfacePod::Load(reader);
    if (reader.Read<uint8_t>() == 0)
        return;
    if (m_SatelliteEntityBaseName.IsEmpty() && m_Description)
        m_SatelliteEntityBaseName = static_cast<const cBaseSatelliteControllerPod*>(m_Description)->m_HumanSatellite;
    CreateSatellite();
    if (!m_Satellite)
        throw cException("The saved satellite of a planet is of no satellite type");
    m_Satellite->LoadMembers(reader);
}

void cSatelliteControllerPod::Startup()
{
    cSurfacePod::Startup();
    if (!m_Satellite || !m_OwnerEntity)
        return;
    AttachSatellite();
    m_Satellite->SetHost(this);
    WatchSatellite();
    BindToSatellite();
}

bool cSatelliteControllerPod::IsWorking() const
{
    return m_Enable && m_Satellite;
}

void cSatelliteControllerPod::Kill()
{
    if (IsWorking())
        m_Satellite->Death();
}

void cSatelliteControllerPod::RepairHP(float hp, float maxHpPercent)
{
    if (IsWorking())
        m_Satellite->RepairHP(hp, maxHpPercent);
}

void cSatelliteControllerPod::DamageHP(float amount, cBulletEntity* source)
{
    if (IsWorking())
        m_Satellite->DamageHP1(amount, source);
}

c3dNode* cSatelliteControllerPod::GetSubObjectNode()
{
    if (m_Satellite)
        return m_Satellite->GetModel();
    return m_OwnerEntity ? m_OwnerEntity->GetModel() : nullptr;
}

void cSatelliteControllerPod::UpdateFromInvention()
{
    cSurfacePod::UpdateFromInvention();
    if (m_Satellite)
        for (const tProductPtr<cPod>& pod : m_Satellite->GetPods())
            if (pod)
                pod->UpdateFromInvention();
}

void cSatelliteControllerPod::SetInventionPod(cInventionPod* inventionPod)
{
    cSurfacePod::SetInventionPod(inventionPod);
    if (m_Satellite)
        for (const tProductPtr<cPod>& pod : m_Satellite->GetPods())
            if (pod)
                pod->SetInventionPod(inventionPod);
}

void cSatelliteControllerPod::SetBuildingInvention(cInvention* invention)
{
    cSurfacePod::SetBuildingInvention(invention);
    if (m_Satellite)
        for (const tProductPtr<cPod>& pod : m_Satellite->GetPods())
            if (pod)
                pod->SetBuildingInvention(invention);
}

float cSatelliteControllerPod::GetDistance(const tVec3<float>& point)
{
    return IsWorking() ? Distance(m_Satellite->GetPosition(), point) : 0;
}

bool cSatelliteControllerPod::IsPointInside(const tVec3<float>& point)
{
    return IsWorking() && m_Satellite->FindPodAt(point);
}

int cSatelliteControllerPod::IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray)
{
    if (!IsWorking())
        return RAY_MISS;
    return m_Satellite->FindPodHitByRay(ray, point, normal) ? RAY_HIT : RAY_MISS;
}

float cSatelliteControllerPod::GetSatelliteHP() const
{
    return m_Satellite ? m_Satellite->GetHP() : 0;
}

float cSatelliteControllerPod::GetSatelliteWeaponRange() const
{
    return m_Satellite ? m_Satellite->GetMaxWeaponRange() : 0;
}

void cSatelliteControllerPod::SetSatelliteOwner(cEmpire* owner)
{
    if (m_Satellite)
        m_Satellite->SetOwner(owner);
}

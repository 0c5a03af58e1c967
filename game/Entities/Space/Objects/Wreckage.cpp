#include "game/Entities/Space/Objects/Wreckage.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Space/KindModel.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/Weapon/WeaponPod.h"

namespace
{
// The first version of saved games whose wrecks write the type of the ship they were.
constexpr int VERSION_SHIP_TYPE = 6;

// A wreck animation of this name leaves the pod as it is.
constexpr const char* NO_WRECK_ANIMATION = "Empty";

void HideNode(cModel& model, const CString& name)
{
    if (name.IsEmpty())
        return;
    if (auto* node = KindCast<c3dNode>(model.FindNode(name)))
        node->SetHidden(true);
}
} // namespace

void cBaseWreckage::ReadParameters(const cIASection& section)
{
    cBaseSpaceEntity::ReadParameters(section);
    m_LivingTime = section.GetInt("LivingTime", m_LivingTime);
    m_RP = section.GetInt("RP", m_RP);
}

cWreckage::~cWreckage()
{
    GameTimerServer().RemoveAll(this);
}

void cWreckage::InitFromBase(const cBaseProduct& base)
{
    if (const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base))
        m_Model = LoadKindModel(*type);
    cSpaceEntity::InitFromBase(base);
    if (const cBaseWreckage* type = GetBase())
    {
        m_LivingTime = type->m_LivingTime;
        m_RP = type->m_RP;
    }
}

void cWreckage::ReadInstanceParameters(const cIASection& section)
{
    cSpaceEntity::ReadInstanceParameters(section);
    m_HPOverRide = static_cast<float>(FloatToInt(section.GetFloat("Money", 1000)));
    m_LivingTime = section.GetInt("LivingTime", m_LivingTime);
    m_RP = section.GetInt("RP", m_RP);
    m_HP = m_HPOverRide;
}

void cWreckage::Startup()
{
    cSpaceEntity::Startup();
    ShowShipPods();
    // A loaded wreck counts its life down again, as it did before the save.
    StartLife();
}

void cWreckage::StartScenario()
{
    cSpaceEntity::StartScenario();
    StartLife();
}

void cWreckage::StartLife()
{
    if (m_LivingTime > 0 && !GameTimerServer().IsRegistered(MakeCallback<&cWreckage::LifeTick>(this)))
        GameTimerServer().Add(MakeCallback<&cWreckage::LifeTick>(this), CHANNEL_GAME_1HZ);
}

uint32_t cWreckage::LifeTick()
{
    // The timer server destroys the wreck once its other callbacks of this round have run.
    if (--m_LivingTime == 0)
        return TIMER_REMOVE_ALL | TIMER_DESTROY_TARGET;
    return TIMER_KEEP;
}

tVec3<float> cWreckage::GetPosition() const
{
    if (c3dNode* hull = m_HullObject.Get())
        return hull->GetWorldMatrix().Translation();
    return cSpaceEntity::GetPosition();
}

float cWreckage::GetMaxHP() const
{
    return m_HPOverRide;
}

CString cWreckage::GetInfoText() const
{
    return CStringFormat("#iC_ENTITY_18#: %d", FloatToInt(m_HP));
}

void cWreckage::SetMoney(float money)
{
    m_HPOverRide = money;
    m_HP = money;
}

void cWreckage::SetHullObject(c3dNode* hull, const CString& name)
{
    m_HullObject = hull;
    m_HullObjectName = name;
}

void cWreckage::ShowShipPods()
{
    if (!m_ShipType || !m_Model)
        return;
    for (const std::unique_ptr<cBasePod>& description : m_ShipType->m_PodDescriptions)
    {
        if (const auto* body = KindCast<cBaseBodyPod>(description.get()))
        {
            for (const cBaseBodyPod::cAnimationPair& pair : body->m_DeathAndWreckageAnims)
            {
                if (pair.m_WreckageAnim.IsEmpty())
                {
                    HideNode(*m_Model, body->m_SubObject);
                    break;
                }
                if (pair.m_WreckageAnim == NO_WRECK_ANIMATION || !m_ModelAnimator)
                    continue;
                m_ModelAnimator->AddTrack(m_Model.get(), pair.m_WreckageAnim);
                m_ModelAnimator->PlayTrack(pair.m_WreckageAnim);
            }
            HideNode(*m_Model, body->m_LowPolyObject);
        }
        else if (const auto* weapon = KindCast<cBaseWeaponPod>(description.get()))
        {
            HideNode(*m_Model, weapon->m_TurretObjName);
            HideNode(*m_Model, weapon->m_BarellObjName);
        }
    }
    m_Model->UpdateHull();
}

void cWreckage::RegisterMembers(cMemberTable& members) const
{
    cSpaceEntity::RegisterMembers(members);
    members.AddMember("HPOverRide", &cWreckage::m_HPOverRide);
    members.AddMember("LivingTime", &cWreckage::m_LivingTime);
    members.AddMember("RP", &cWreckage::m_RP);
}

void cWreckage::Save(cByteWriter& writer) const
{
    cSpaceEntity::Save(writer);
    const CString modelName = m_Model && m_Model->GetBaseModel() ? m_Model->GetBaseModel()->GetName() : CString();
    writer.WriteZString(modelName);
    if (!modelName.IsEmpty())
        m_Model->WriteState(writer);
    writer.WriteZString(m_ShipType ? cFileName(m_ShipType->GetName()).GetName() : CString());
    writer.WriteZString(m_HullObjectName);
}

void cWreckage::Load(cByteReader& reader)
{
    cSpaceEntity::Load(reader);
    const CString modelName = reader.ReadZString();
    // The model is read from where the saved game says: only from within the program's folders.
    if (!modelName.IsEmpty() && !IsPathBelowFolder(modelName.View()))
        reader.Fail("A wreck's model lies outside the program's folders: " + modelName);
    LoadModelNamed(modelName);
    if (m_Model)
        m_Model->ReadState(reader);
    const CString shipType =
        LoadedSaveVersion() >= VERSION_SHIP_TYPE ? cFileName(reader.ReadZString()).GetFileName() : CString();
    // A saved game may name a type of any class here; only a ship's type shows pods.
    m_ShipType =
        shipType.IsEmpty() ? nullptr : dynamic_cast<const cBaseShip*>(&cFactory::Get().GetBaseByName(shipType));
    m_HullObjectName = reader.ReadZString();
}

void cWreckage::LoadModelNamed(const CString& name)
{
    if (name.IsEmpty())
    {
        SetModel(nullptr);
        return;
    }
    std::unique_ptr<cDynamicModel> model;
    try
    {
        model = cBMODLoader::Load<cDynamicModel>(name);
    }
    catch (const cFileException&)
    {
        throw;
    }
    catch (const cException& error)
    {
        // A model that does not read is the game's data's fault, told by its file, not a damaged save's.
        throw cFileException(name, error.GetText());
    }
    model->SetLightGroup(ENTITY_LIGHT_GROUP);
    SetModel(std::move(model));
}

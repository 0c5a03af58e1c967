#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/BodyPod.h"
#include "game/Settings/GameParameters.h"

namespace
{
/// Ships of a larger class than this leave wrecks.
constexpr int LARGEST_CLASS_WITHOUT_WRECK = 2;

constexpr const char* WRECK_TYPE = "Wreckage";
constexpr const char* WRECK_PREFIX = "w_";
} // namespace

void cShip::ReleaseModel(int breakUp)
{
    const bool editor = ViewModes().m_EditorShown;
    const bool own = m_Owner && m_Owner == OwnEmpire();
    if (!KindCast<cDevProbe>(this) && IsProbe() && m_CanMakeWreck && !editor && own)
        cMessages::Get().Add("ING_12", {});
    // A level that ends takes its ships down with it: a wreck made then would outlive the world.
    if (LeavesWreck(Type()) && m_CanMakeWreck && !editor && m_Model && !IsWorldBeingDestroyed() && FindWreckType())
        MakeWreck(breakUp != 0);
    else
        cMobileEntity::ReleaseModel(breakUp);
}

bool cShip::LeavesWreck(const cBaseShip& type)
{
    return type.m_ClassSize > LARGEST_CLASS_WITHOUT_WRECK && !type.m_MineBase;
}

const cBaseProduct& cShip::RequireWreckType()
{
    const cBaseProduct& type = cFactory::Get().GetBaseByName(WRECK_TYPE);
    if (!cProductHolder::Get().IsWithinClass(type.GetClassID(), cWreckage::StaticClassID()))
        throw cFileException(cFactory::GetBaseFileName(WRECK_TYPE),
                             CStringFormat("Its ClassID is %d, which makes no wreckage", type.GetClassID()));
    return type;
}

bool cShip::IsWreckType(std::string_view name)
{
    return StringEqualsNoCase(name, WRECK_TYPE);
}

const cBaseProduct* cShip::FindWreckType()
{
    // The load of the level found it; a file gone since makes no wreck, and takes nothing from the game.
    try
    {
        return &RequireWreckType();
    }
    catch (const cException& error)
    {
        DebugLog.Write("No wreck is made: %s", error.what());
        return nullptr;
    }
}

void cShip::MakeWreck(bool breakUp)
{
    // FindWreckType has found the type to make wrecks, so the product is made whole.
    tProductPtr<> product = cFactory::Get().CreateProduct(WRECK_TYPE);
    auto* wreck = KindCast<cWreckage>(product.get());
    product->FinishCreation();

    // The wreck's objects are drawn wherever the camera stands, as the ship's turrets and parts come and go.
    tArray<c3dNode*> nodes;
    m_Model->CollectNodesByIndex(nodes);
    for (c3dNode* node : nodes)
        if (node)
            node->m_NoCull = true;
    m_Model->m_NoCull = false;
    wreck->SetModelAnimator(std::move(m_ModelAnimator));
    const tVec3<float> position = GetPosition();
    wreck->SetModel(std::move(m_Model));
    wreck->SetShipType(&Type());
    for (const tProductPtr<cPod>& pod : m_Pods)
        if (auto* body = KindCast<cBodyPod>(pod.get()); body && body->IsHullPod())
        {
            wreck->SetHullObject(body->GetBoundNode(), body->GetBoundNode() ? body->GetBoundNode()->GetName() : "");
            break;
        }
    wreck->SetPosition(position);
    if (m_Group)
        m_OriginalGroupStringID = m_Group->m_StringID;
    wreck->SetStringID(WRECK_PREFIX + m_OriginalGroupStringID);
    wreck->SetSolarSystem(GetSolarSystemID());
    if (m_Invention)
        wreck->SetMoney(cGameParameters::Get().WreckageValueMultiplier * m_Invention->m_FullProductionCost);
    wreck->StartScenario();
    // The computer player's wreckage bases look for it there.
    if (cAIWreckageHolder* wrecks = cAIManager::Get().GetSystemWreckage(wreck->GetSolarSystemID()))
        wrecks->Add(*wreck);
    if (breakUp)
        wreck->ShowShipPods();
    // The model came over with its scale; the ship, without it now, would hand on a scale of 1.
    wreck->m_CachedSize = m_CachedSize;
    product.release();
}

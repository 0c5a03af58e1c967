#include "game/Entities/Space/JumpNodes/JumpNode.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIGroup.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/MobileEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/KindModel.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"

namespace
{
int ReadEffectSlot(const cIASection& section, const char* key, const char* slotKey, cBaseEffectServer*& effects)
{
    const cIAItem* item = section.GetItem(key);
    if (!item || item->IsNumber(0) || item->GetString(0).IsEmpty())
        return NO_EFFECT_SLOT;
    const bool flag = item->HasValue(1) && item->GetInt(1) != 0;
    return effects ? effects->AddEffectSlot(slotKey, item->GetString(0), flag) : NO_EFFECT_SLOT;
}

bool IsOn(const cIAItem* item)
{
    return item && item->GetInt(0) != 0;
}

/// The first version of saved games whose nodes write whether the local player has come out of them.
constexpr int VERSION_ALREADY_USED = 40;

/// The solar system through which every jump travels.
constexpr const char* HYPERSPACE = "HyperSpace";

const cSolarSystem* FindHyperspace()
{
    for (const cSolarSystem& system : ProductsNamed<cSolarSystem>(HYPERSPACE))
        return &system;
    return nullptr;
}

CScript* MainScript()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetMainScript() : nullptr;
}

/// Into another solar system, out of the computer player's registries of the one it leaves and into those of the new.
void MoveGroupTo(cGroup& group, int solarSystemID)
{
    cAIGroup* ai = group.GetAI();
    if (ai)
        ai->ForgetGroup();
    group.SetSolarSystem(solarSystemID);
    if (ai)
        ai->RegisterGroup();
}
} // namespace

void cBaseJumpNode::ReadParameters(const cIASection& section)
{
    cBaseSpaceEntity::ReadParameters(section);
    section.Read("TravelTimeNormal", m_TravelTimeNormal);
    m_TravelTimeSlow = m_TravelTimeNormal + 1;
    section.Read("TravelTimeSlow", m_TravelTimeSlow);
    m_TravelTimeFast = m_TravelTimeNormal - 1;
    section.Read("TravelTimeFast", m_TravelTimeFast);
    if (!m_EffectDefinitions)
        m_EffectDefinitions = std::make_unique<cBaseEffectServer>();
    cBaseEffectServer* effects = m_EffectDefinitions.get();
    m_JumpInEffect = ReadEffectSlot(section, "JumpInEffect", "JumpNode::JumpIn", effects);
    m_JumpOutEffect = ReadEffectSlot(section, "JumpOutEffect", "JumpNode::JumpOut", effects);
}

cJumpNode::~cJumpNode()
{
    GameTimerServer().RemoveAll(this);
    while (!m_ArrivingShips.empty())
        RemoveArrivingShip(0);
    for (size_t empire = 0; empire < m_JumpRedirectTargetArray.size(); ++empire)
        SetJumpRedirectTarget(static_cast<int>(empire), nullptr);
}

void cJumpNode::InitFromBase(const cBaseProduct& base)
{
    if (const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base))
        m_Model = LoadKindModel(*type);
    cSpaceEntity::InitFromBase(base);
    if (const cBaseJumpNode* type = GetBase())
    {
        m_TravelTimeSlow = type->m_TravelTimeSlow;
        m_TravelTimeNormal = type->m_TravelTimeNormal;
        m_TravelTimeFast = type->m_TravelTimeFast;
        m_TravelTime = m_TravelTimeNormal;
    }
}

void cJumpNode::ReadInstanceParameters(const cIASection& section)
{
    cSpaceEntity::ReadInstanceParameters(section);
    m_OtherNodeName.Empty();
    if (const cIAItem* other = section.GetItem("OtherNode"); other && !other->IsNumber(0))
        m_OtherNodeName = other->GetString(0);
    const cIAItem* active = section.GetItem("Active");
    m_Active = !active || IsOn(active);
    CString speed = "Normal";
    if (const cIAItem* travel = section.GetItem("TravelTime"); travel && !travel->IsNumber(0))
        speed = travel->GetString(0);
    speed.MakeUpper();
    if (speed == "SLOW")
        m_TravelTime = m_TravelTimeSlow;
    else if (speed == "NORMAL")
        m_TravelTime = m_TravelTimeNormal;
    else if (speed == "FAST")
        m_TravelTime = m_TravelTimeFast;
    m_AlreadyUsed = IsOn(section.GetItem("AlreadyUsed"));
    FillRedirectTargets();
}

void cJumpNode::StartScenario()
{
    cSpaceEntity::StartScenario();
    ResolveOtherNode();
    GameTimerServer().Add(MakeCallback<&cJumpNode::RareRefresh>(this), CHANNEL_GAME_2HZ);
}

bool cJumpNode::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks()
        .Keeps(source, event, handler)
        .value_or(cSpaceEntity::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cJumpNode::SavedLinks() const
{
    cSavedLinks links(*this);
    m_OtherNode.Follow(links);
    return links;
}

void cJumpNode::Startup()
{
    cSpaceEntity::Startup();
    SavedLinks().Renew();
    FillRedirectTargets();
    GameTimerServer().Add(MakeCallback<&cJumpNode::RareRefresh>(this), CHANNEL_GAME_2HZ);
}

void cJumpNode::ResolveOtherNode()
{
    m_OtherNode.Clear();
    if (m_OtherNodeName.IsEmpty())
        return;
    // A partner that is no jump node counts as missing.
    for (cSpaceEntity& entity : ProductsNamed<cSpaceEntity>(m_OtherNodeName))
    {
        m_OtherNode.Set(KindCast<cJumpNode>(&entity));
        break;
    }
    if (!m_OtherNode)
        LogWarning(CStringFormat("Jump node '%s' not found in entity '%s'", m_OtherNodeName, GetStringID()));
}

void cJumpNode::FillRedirectTargets()
{
    while (static_cast<int>(m_JumpRedirectTargetArray.size()) < WorldEmpireCount())
        m_JumpRedirectTargetArray.push_back(nullptr);
}

void cJumpNode::SetOtherNode(cJumpNode* node)
{
    if (!node && m_OtherNode)
        m_OtherNode->m_InhibitedCounter = 0;
    m_OtherNode.Set(node);
}

bool cJumpNode::IsUsable() const
{
    return m_OtherNode && m_Active && m_InhibitedCounter < 1 && m_OtherNode->m_Active &&
           m_OtherNode->m_InhibitedCounter < 1;
}

CString cJumpNode::GetInfoText() const
{
    // A later match wins, so equal times show the faster word.
    CString speed;
    if (m_TravelTime == m_TravelTimeSlow)
        speed = "#iC_ENTITY_28#";
    if (m_TravelTime == m_TravelTimeNormal)
        speed = "#iC_ENTITY_29#";
    if (m_TravelTime == m_TravelTimeFast)
        speed = "#iC_ENTITY_30#";
    const CString state = IsUsable() ? CString() : CString("#iC_ENTITY_31##b#");
    return CStringFormat("%s%s #iC_ENTITY_32#", state, speed);
}

CString cJumpNode::GetDisplayName() const
{
    if (!m_OtherNode)
        return "#iC_ENTITY_34#";
    CString farName = "???";
    if (m_AlreadyUsed || m_OtherNode->m_AlreadyUsed)
        if (const cSolarSystem* far = m_OtherNode->GetSolarSystem())
            farName = far->GetName();
    const cSolarSystem* here = GetSolarSystem();
    const CString format = cLanguageServer::Get().Translate("#iC_ENTITY_33#");
    return CStringFormat(format, here ? here->GetName() : CString(), farName);
}

void cJumpNode::StartJump(cGroup& group)
{
    const cSolarSystem* hyperspace = FindHyperspace();
    if (!IsUsable() || !hyperspace || group.GetSolarSystemID() != GetSolarSystemID())
        return;
    const float distance = Distance(group.GetPosition(), GetPosition());
    if (distance < m_TransportRadius)
    {
        cGroupController& controller = group.GetController();
        controller.ExecuteCommand(cGroupController::STOP);
        if (cAIGroup* ai = group.GetAI())
            ai->m_GuardedPos = m_OtherNode->GetPosition();
        group.SetPosition(m_OtherNode->GetPosition());
        const int hyperspaceID = hyperspace->GetSolarSystemID();
        for (cShip* ship : std::vector<cShip*>(group.GetMembers()))
        {
            ship->SetSolarSystem(hyperspaceID);
            ship->m_JumpNodeCountDown = m_TravelTime;
            m_OtherNode->AddArrivingShip(ship);
            ship->SetPosition(ship->GetPosition() - GetPosition());
        }
        MoveGroupTo(group, hyperspaceID);
        if (CScript* script = MainScript())
            script->OnJumpStart(group.GetStringID());
        group.FireChanged(ENTITY_PARAM_ALL);
        for (cShip* ship : group.GetMembers())
            ship->PlayTeleportOutEffect();
    }
    if (distance < m_TransportRadiusEffect)
    {
        PlayJumpInEffect();
        for (cShip* ship : group.GetMembers())
            ship->PlayTeleportInEffect();
    }
}

uint32_t cJumpNode::RareRefresh()
{
    PROFILE_SCOPE("Entity", "JumpNode_RareRefresh");
    const float dt = GameTimerServer().GetFrameTime();
    for (size_t i = 0; i < m_ArrivingShips.size();)
    {
        cMobileEntity& ship = *m_ArrivingShips[i];
        auto* countdown = KindCast<cShip>(&ship);
        if (countdown)
            countdown->m_JumpNodeCountDown -= dt;
        if (countdown && countdown->m_JumpNodeCountDown > 0)
        {
            ++i;
            continue;
        }
        RemoveArrivingShip(i); // the entry moved into place i comes next
        BringOut(ship);
    }
    return TIMER_KEEP;
}

void cJumpNode::BringOut(cMobileEntity& ship)
{
    PlayJumpOutEffect();
    auto* arriving = KindCast<cShip>(&ship);
    if (arriving)
        arriving->PlayTeleportOutEffect();
    ship.SetSolarSystem(GetSolarSystemID());
    const tVec3<float> direction = ship.GetPosition().Normalized();
    const tVec3<float> exit = GetPosition() - direction * m_ArrivingRadius;
    cGroup* group = arriving ? arriving->GetGroup() : nullptr;
    const cSolarSystem* here = GetSolarSystem();
    ship.SetPosition(here ? here->SearchFreeSpace(exit, group ? group->GetRadius() : ship.GetRadius(), nullptr) : exit);
    ship.ClearTargetPosition();
    if (!group)
        return;
    MoveGroupTo(*group, GetSolarSystemID());
    SendOn(*group, ship.GetPosition());
    const bool allOut = std::ranges::all_of(
        group->GetMembers(), [&](const cShip* member) { return member->GetSolarSystemID() == GetSolarSystemID(); });
    if (allOut)
        if (CScript* script = MainScript())
            script->OnJumpEnd(group->GetStringID());
    if (group->GetOwner() && group->GetOwner() == LocalPlayerEmpire())
        m_AlreadyUsed = true;
}

void cJumpNode::SendOn(cGroup& group, const tVec3<float>& exit)
{
    cGroupController& controller = group.GetController();
    const cEmpire* owner = group.GetOwner();
    const int empire = owner ? owner->m_EmpireID : -1;
    cSpaceEntity* target = empire >= 0 && static_cast<size_t>(empire) < m_JumpRedirectTargetArray.size()
                               ? m_JumpRedirectTargetArray[static_cast<size_t>(empire)]
                               : nullptr;
    if (auto* node = KindCast<cJumpNode>(target); node && node->IsUsable())
        controller.OrderEntityCommand(cGroupController::JUMP, node);
    else if (target)
        controller.OrderPosCommand(cGroupController::MOVE, target->GetPosition());
    else
    {
        controller.ExecutePosCommand(cGroupController::MOVE, exit);
        cAIGroup* ai = group.GetAI();
        if (ai && ai->m_Mode != AI_MODE_GUARD_ENTITY)
        {
            ai->SetMode(AI_MODE_GUARD_POSITION);
            ai->m_GuardedPos = exit;
            ai->m_InStoryAIMode = true;
        }
    }
}

bool cJumpNode::IsArriving(const CString& stringID) const
{
    CString wanted = stringID;
    wanted.MakeLower();
    for (size_t i = m_ArrivingShips.size(); i-- > 0;)
        if (m_ArrivingShips[i]->GetStringID() == wanted)
            return true;
    for (size_t i = m_ArrivingShips.size(); i-- > 0;)
        if (const auto* ship = KindCast<cShip>(m_ArrivingShips[i]); ship && ship->GetGroup())
            if (ship->GetGroup()->GetStringID() == wanted)
                return true;
    return false;
}

void cJumpNode::PlayJumpInEffect()
{
    PlayEffect(GetBase() ? GetBase()->m_JumpInEffect : NO_EFFECT_SLOT);
}

void cJumpNode::PlayJumpOutEffect()
{
    PlayEffect(GetBase() ? GetBase()->m_JumpOutEffect : NO_EFFECT_SLOT);
}

void cJumpNode::PlayEffect(int slot)
{
    cEffectServer* effects = GetEffects();
    cEffect* effect = effects && slot >= 0 ? effects->Play(slot) : nullptr;
    if (!effect || effect->IsPlaying())
        return;
    effect->ClearVectors();
    effect->AddVector(Vec3UnitZ);
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosModelSpace>(m_Model.get(), tVec3<float>{0, 0, 0});
    effect->Start(true);
}

void cJumpNode::AddArrivingShip(cMobileEntity* ship)
{
    m_ArrivingShips.push_back(ship);
    ship->GetEvents().Add(cEvent::Make<&cJumpNode::OnShipDeath>(ENTITY_EVENT_DESTROYED, this, ship));
}

void cJumpNode::RemoveArrivingShip(size_t index)
{
    cMobileEntity* ship = m_ArrivingShips[index];
    ship->GetEvents().Remove<&cJumpNode::OnShipDeath>(ENTITY_EVENT_DESTROYED, this);
    m_ArrivingShips[index] = m_ArrivingShips.back();
    m_ArrivingShips.pop_back();
}

void cJumpNode::OnShipDeath(cRoot* ship)
{
    for (size_t i = m_ArrivingShips.size(); i-- > 0;)
        if (static_cast<cRoot*>(m_ArrivingShips[i]) == ship)
        {
            RemoveArrivingShip(i);
            return;
        }
    LogWarning("Jumpnode: Death ship not found");
}

void cJumpNode::SetJumpRedirectTarget(int empireIndex, cSpaceEntity* target)
{
    if (empireIndex < 0 || static_cast<size_t>(empireIndex) >= m_JumpRedirectTargetArray.size())
        return;
    cSpaceEntity*& entry = m_JumpRedirectTargetArray[static_cast<size_t>(empireIndex)];
    if (entry)
        entry->GetEvents().RemoveIf([&](const cEvent& event) { return IsRedirectOf(event, empireIndex); });
    const cEmpire* empire = WorldEmpire(empireIndex);
    const CString empireID = empire ? empire->GetStringID() : CString();
    entry = target == this ? nullptr : target;
    if (!entry)
    {
        MultiLog.Write("SetJumpRedirectTarget Off Empire: %s", empireID);
        return;
    }
    MultiLog.Write("SetJumpRedirectTarget On Empire: %s  %s", empireID, entry->GetStringID());
    entry->GetEvents().Add(
        cEvent::Make<&cJumpNode::OnJumpRedirectTargetDead2>(ENTITY_EVENT_DESTROYED, this, empireIndex));
    entry->GetEvents().Add(
        cEvent::Make<&cJumpNode::OnJumpRedirectTargetDead2>(ENTITY_EVENT_CHANGED, this, empireIndex));
}

void cJumpNode::RefreshGfx()
{
    cSpaceEntity::RefreshGfx();
    const cEmpire* local = LocalPlayerEmpire();
    const int empire = local ? local->m_EmpireID : -1;
    const cSpaceEntity* target = empire >= 0 && static_cast<size_t>(empire) < m_JumpRedirectTargetArray.size()
                                     ? m_JumpRedirectTargetArray[static_cast<size_t>(empire)]
                                     : nullptr;
    cGameUI& ui = GameUI();
    if (!target || !ViewModes().IsHighlighting())
        return;
    // A grey arrow, a quarter opaque, drawn twice like a planet's redirect lines.
    constexpr uint32_t REDIRECT_ARROW_COLOR = 0x40808080;
    const tVec3<float> from = GetPosition();
    const tVec3<float> to = target->GetPosition();
    ui.DrawProjectedArrow(*this, from, to, 8.5f, 21.0f, 3.5f, REDIRECT_ARROW_COLOR);
    ui.DrawProjectedArrow(*this, from, to, 7.5f, 20.0f, 2.5f, REDIRECT_ARROW_COLOR);
}

bool cJumpNode::IsRedirectOf(const cEvent& event, int empireIndex) const
{
    // Several empires may send their groups on to one target: only this empire's two subscriptions go.
    if (!event.Calls(this, cEventFunction::Of<&cJumpNode::OnJumpRedirectTargetDead2>()))
        return false;
    const cEvent::cCallBack& callBack = *event.m_CallBack;
    return callBack.IsKindOf<cEvent::cCallBackDWord>() &&
           static_cast<const cEvent::cCallBackDWord&>(callBack).m_Arg == empireIndex;
}

void cJumpNode::OnJumpRedirectTargetDead2(int empireIndex)
{
    SetJumpRedirectTarget(empireIndex, nullptr);
}

void cJumpNode::RegisterMembers(cMemberTable& members) const
{
    cSpaceEntity::RegisterMembers(members);
    members.AddMember("OtherNodeName", &cJumpNode::m_OtherNodeName);
    members.AddMember<cJumpNode>("OtherNode", [](cJumpNode& n) -> auto& { return n.m_OtherNode.Raw(); });
    members.AddMember("TravelTime", &cJumpNode::m_TravelTime);
    members.AddMember("TravelTimeSlow", &cJumpNode::m_TravelTimeSlow);
    members.AddMember("TravelTimeNormal", &cJumpNode::m_TravelTimeNormal);
    members.AddMember("TravelTimeFast", &cJumpNode::m_TravelTimeFast);
    members.AddMember("Active", &cJumpNode::m_Active);
    members.AddMember("InhibitedCounter", &cJumpNode::m_InhibitedCounter);
    members.AddMember("TransportRadius", &cJumpNode::m_TransportRadius);
    members.AddMember("TransportRadiusEffect", &cJumpNode::m_TransportRadiusEffect);
    members.AddMember("ArrivingRadius", &cJumpNode::m_ArrivingRadius);
    members.AddMember("ArrivingShips", &cJumpNode::m_ArrivingShips);
    members.AddCallback<&cJumpNode::OnShipDeath>("OnShipDeath");
    members.AddCallback<&cJumpNode::OnOtherNodeLost>("OnOtherNodeLost");
    members.AddMember("JumpRedirectTargetArray", &cJumpNode::m_JumpRedirectTargetArray);
    members.AddCallback<&cJumpNode::OnJumpRedirectTargetDead>("OnJumpRedirectTargetDead");
    members.AddCallback<&cJumpNode::OnJumpRedirectTargetDead2>("OnJumpRedirectTargetDead2");
}

void cJumpNode::Save(cByteWriter& writer) const
{
    cSpaceEntity::Save(writer);
    writer.Write<uint8_t>(m_AlreadyUsed ? 1 : 0);
}

void cJumpNode::Load(cByteReader& reader)
{
    cSpaceEntity::Load(reader);
    if (LoadedSaveVersion() >= VERSION_ALREADY_USED)
        m_AlreadyUsed = reader.Read<uint8_t>() != 0;
}

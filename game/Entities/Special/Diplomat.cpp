#include "game/Entities/Special/Diplomat.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/Entities/Special/KindKeys.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"

namespace
{
constexpr int DIPLOMAT_CHANNEL = 23;
/// Hundredths of a second between two automatic choices, and to the fall-back to the default mission.
constexpr float CHOICE_TIME = 100.0f;
constexpr float DEFAULT_MISSION_TIME = 3000.0f;
/// A jump node this close is taken only when nothing else was.
constexpr float NEAR_NODE = 1000.0f;
/// The outcome line: alpha 255, red 200, green 200, blue 255.
constexpr uint32_t OUTCOME_COLOUR = 0xFFC8C8FF;
constexpr const char* SELECTED_INVENTION = "Selected";
/// The invention that an outcome message names when the mission's own is gone.
constexpr const char* FALLBACK_INVENTION = "INV_N_Sh_bas17";

enum eTargetType : int
{
    TARGET_ENEMY = 1,
    TARGET_ALLIED = 2,
    TARGET_OWN = 3,
    TARGET_ALLIED_OTHER = 4,
};

CString Amount(float value)
{
    return CStringFormat("%5.0f", static_cast<double>(value));
}

void ReadText(const cIASection& section, std::string_view key, CString& value)
{
    if (const cIAItem* item = section.GetItem(key); item && item->HasValue(0))
        value = item->IsNumber(0) ? CStringFormat("%d", item->GetInt(0)) : item->GetString(0);
}

/// A flag is its first value truncated toward zero, so that 0.5 reads as false.
void ReadFlag(const cIASection& section, std::string_view key, bool& value)
{
    if (const cIAItem* item = section.GetItem(key); item && item->HasValue(0))
        value = item->GetInt() != 0;
}

const cInvention* FindAnyInvention(const CString& stringID)
{
    if (stringID.IsEmpty())
        return nullptr;
    for (const cInvention& invention : ProductsNamed<cInvention>(stringID))
        return &invention;
    return nullptr;
}

cInvention* FindOwnedInvention(const CString& stringID, const cEmpire& owner)
{
    for (cInvention& invention : ProductsNamed<cInvention>(stringID))
        if (invention.IsAlive() && invention.GetOwner() == &owner)
            return &invention;
    return nullptr;
}
} // namespace

void cDiplomatMissions::ReadFromSection(const cIASection& section)
{
    *this = cDiplomatMissions();
    ReadText(section, "Name", m_Name);
    ReadText(section, "ShortName", m_ShortName);
    ReadText(section, "Message", m_Message);
    ReadText(section, "MessageToTarget", m_MessageToTarget);
    ReadText(section, "MessageToOther", m_MessageToOther);
    ReadKindKey(section, "Money", m_Money);
    ReadKindKey(section, "RP", m_RP);
    ReadText(section, "Inv", m_Inv);
    ReadKindKey(section, "Cost", m_Cost);
    ReadKindKey(section, "SucceedXP", m_SucceedXP);
    ReadKindKey(section, "TargetType", m_TargetType);
    ReadKindKey(section, "MoraleProcent", m_MoraleProcent);
    ReadKindKey(section, "MoralePoint", m_MoralePoint);
    ReadKindKey(section, "NextPlanet", m_NextPlanet);
    ReadFlag(section, "Selected", m_Selected);
    ReadFlag(section, "EnableJump", m_EnableJump);
    ReadFlag(section, "Automatic", m_Automatic);
    ReadFlag(section, "DefaultMission", m_DefaultMission);
}

CString cDiplomatMissions::FormatText(const CString& text) const
{
    CString result = Translate(text.c_str());
    result.Replace("^0", Amount(m_Money).View());
    result.Replace("^1", Amount(m_RP).View());
    result.Replace("^3", Amount(m_Cost).View());
    result.Replace("^4", Amount(m_MoraleProcent).View());
    result.Replace("^5", Amount(m_MoralePoint).View());
    return result;
}

void cBaseDiplomat::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    m_ArrivingDistance = 5000;
    ReadKindKey(section, "ArrivingDistance", m_ArrivingDistance);
    const cInfAnalyzer file(MISSIONS_FILE, {.m_ThrowErrors = true});
    ReadMissions(file.GetRootSection());
}

void cBaseDiplomat::ReadMissions(const cIASection& root)
{
    m_Missions.clear();
    m_DiplomatMissionsName.Empty();
    if (const cIASection* missions = root.GetSection("MISSIONS"))
    {
        if (const cIAItem* name = missions->GetItem("DiplomatMissionsName"); name && name->HasValue(0))
            m_DiplomatMissionsName = name->GetString(0);
        for (const cIASection& child : missions->GetSections())
        {
            if (child.GetName() != "MODE")
                continue;
            auto mission = std::make_unique<cDiplomatMissions>();
            mission->ReadFromSection(child);
            m_Missions.push_back(std::move(mission));
        }
    }
    if (m_Missions.empty())
        throw cFileException(MISSIONS_FILE, CStringFormat("The diplomat type %s finds no mission (a section MODE in "
                                                          "MISSIONS)",
                                                          GetName()));
}

void cDiplomat::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_ArrivingDistance = static_cast<const cBaseDiplomat&>(base).m_ArrivingDistance;
}

void cDiplomat::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_ArrivingDistance = DiplomatType().m_ArrivingDistance;
    ReadKindKey(section, "ArrivingDistance", m_ArrivingDistance);
}

void cDiplomat::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cDiplomat::m_Time);
    members.AddMember("DefaultMissionTimer", &cDiplomat::m_DefaultMissionTimer);
    members.AddMember("State", &cDiplomat::m_State);
    members.AddMember("ActualDiplomatMission", &cDiplomat::m_ActualDiplomatMission);
    members.AddMember("EnableJump", &cDiplomat::m_EnableJump);
    members.AddMember<cDiplomat>("Target", [](cDiplomat& diplomat) -> auto& { return diplomat.m_Target.Raw(); });
    members.AddMember("ArrivingDistance", &cDiplomat::m_ArrivingDistance);
    // Both decide what the diplomat does next (a planet it will not visit twice in a row, the invention it hands
    // over), so a loaded game plays on as the saved one would only with them. A save without them loads them empty.
    members.AddMember<cDiplomat>("LastVisitedPlanet",
                                 [](cDiplomat& diplomat) -> auto& { return diplomat.m_LastVisitedPlanet.Raw(); });
    members.AddMember("MissionInvention", &cDiplomat::m_MissionInvention);
    members.AddCallback<&cDiplomat::OnArrival>("OnArrival");
    members.AddCallback<&cDiplomat::OnTargetDeath>("OnTargetDeath");
    members.AddCallback<&cDiplomat::OnLastVisitedPlanetDeath>("OnLastVisitedPlanetDeath");
}

cDiplomat::~cDiplomat() = default;

void cDiplomat::Startup()
{
    cShip::Startup();
    // A save from before the links holds neither subscription; the links make them.
    SavedLinks().Renew();
}

bool cDiplomat::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks().Keeps(source, event, handler).value_or(cShip::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cDiplomat::SavedLinks() const
{
    cSavedLinks links(*this);
    m_Target.Follow(links);
    m_LastVisitedPlanet.Follow(links);
    return links;
}

void cDiplomat::ResolveReferences()
{
    cShip::ResolveReferences();
    if (m_ActualDiplomatMission < 0 || m_ActualDiplomatMission >= static_cast<int>(DiplomatType().m_Missions.size()))
        m_ActualDiplomatMission = 0;
}

const cDiplomatMissions& cDiplomat::CurrentMission() const
{
    return *DiplomatType().m_Missions[static_cast<size_t>(m_ActualDiplomatMission)];
}

void cDiplomat::SetMission(int index)
{
    const auto& missions = DiplomatType().m_Missions;
    if (index < 0 || index >= static_cast<int>(missions.size()))
        return;
    m_MissionInvention.Empty();
    m_ActualDiplomatMission = index;
    const cDiplomatMissions& mission = CurrentMission();
    cGroup* group = GetGroup();
    if (group)
        group->m_Signed = mission.m_Selected;
    if (!mission.m_Inv.IsEmpty() && m_Owner && m_Owner->m_DiplomatInvention)
        m_MissionInvention = m_Owner->m_DiplomatInvention->GetStringID();
    if (group)
        group->OrderStop();
    m_Time = CHOICE_TIME;
    m_DefaultMissionTimer = DEFAULT_MISSION_TIME;
}

void cDiplomat::SetEnableJump(bool enable)
{
    m_EnableJump = enable;
    if (!enable && m_Target && m_Target->IsKindOf<cJumpNode>())
    {
        m_Target.Clear();
        ChooseTarget();
    }
}

uint32_t cDiplomat::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    cGroup* group = GetGroup();
    if (!IsAlive() || !group || group->m_DisableAIControl)
        return 0;
    PROFILE_SCOPE("Entity", "Diplomat_ControllerRefreshRare");
    const float dt = GameTimerServer().GetFrameTime();
    const bool idle = group->GetController().m_CommandMode == cGroupController::STOP;
    if (!CurrentMission().m_DefaultMission && idle)
    {
        m_DefaultMissionTimer -= 100 * dt;
        if (m_DefaultMissionTimer < 0)
        {
            const auto& missions = DiplomatType().m_Missions;
            for (int i = static_cast<int>(missions.size()) - 1; i >= 0; --i)
                if (missions[static_cast<size_t>(i)]->m_DefaultMission)
                {
                    SetMission(i);
                    break;
                }
        }
    }
    if (m_State == 1 && idle)
    {
        m_State = 0;
        m_Time = CHOICE_TIME;
    }
    if (m_State == 0 && m_Time >= 0)
    {
        m_Time -= 100 * dt;
        if (m_Time < 0)
        {
            if (idle && CurrentMission().m_Automatic)
                ChooseTarget();
            m_Time = CHOICE_TIME;
        }
    }
    return 0;
}

bool cDiplomat::FitsTargetType(const cPlanet& planet) const
{
    const cEmpire* owner = planet.GetOwner();
    if (!owner || !m_Owner)
        return false;
    const int relation = m_Owner->GetRelation(*owner);
    switch (CurrentMission().m_TargetType)
    {
    case TARGET_ENEMY:
        return relation == RELATION_WAR;
    case TARGET_ALLIED:
        return relation == RELATION_ALLIANCE;
    case TARGET_OWN:
        return owner == m_Owner;
    case TARGET_ALLIED_OTHER:
        return owner != m_Owner && relation == RELATION_ALLIANCE;
    default:
        return false;
    }
}

bool cDiplomat::CanTargetPlanet(cSpaceEntity* entity) const
{
    const auto* planet = KindCast<cPlanet>(entity);
    return planet && planet != m_LastVisitedPlanet && FitsTargetType(*planet);
}

void cDiplomat::ChooseTarget()
{
    // The choice stands in a plain pointer until it is made; the link keeps the previous target meanwhile.
    const cSpaceEntity* previous = m_Target.Get();
    cSpaceEntity* chosen = nullptr;
    const cDiplomatMissions& mission = CurrentMission();
    const tVec3<float> position = GetPosition();
    int sum = 0;
    const std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(GetSolarSystemID());
    for (auto it = planets.rbegin(); it != planets.rend(); ++it)
    {
        cPlanet& planet = **it;
        const cEmpire* owner = planet.GetOwner();
        if (&planet == previous || !owner || owner == cEmpire::GetOwnerlessEmpire() || !(planet.m_Population > 0))
            continue;
        const int weight = m_Owner && m_Owner->GetRelation(*owner) == RELATION_ALLIANCE ? 2 : 1;
        float distance = mission.m_NextPlanet + 1;
        if (mission.m_NextPlanet >= 1.0f)
        {
            tVec3<float> centre = planet.GetPosition();
            centre.z -= planet.GetRadius();
            distance = (centre - position).Length();
        }
        if (distance < mission.m_NextPlanet || !FitsTargetType(planet))
            continue;
        sum += weight;
        if (Random(DIPLOMAT_CHANNEL, 1, sum) <= weight)
            chosen = &planet;
    }
    if (m_EnableJump)
    {
        bool anyNode = false;
        for (const cJumpNode& node : AllProducts<cJumpNode>())
            if (node.IsAlive() && node.GetSolarSystemID() == GetSolarSystemID())
                anyNode = true;
        if (anyNode && (!chosen || Random(DIPLOMAT_CHANNEL, 0, 9) <= 1))
            for (cJumpNode& node : AllProducts<cJumpNode>())
            {
                const cJumpNode* other = node.GetOtherNode();
                if (!node.IsAlive() || !node.IsUsable() || node.GetSolarSystemID() != GetSolarSystemID() || !other ||
                    other->GetSolarSystemID() == GetSolarSystemID())
                    continue;
                if ((node.GetPosition() - position).LengthSq() <= NEAR_NODE * NEAR_NODE)
                {
                    if (!chosen)
                        chosen = &node;
                    continue;
                }
                sum += 1;
                if (Random(DIPLOMAT_CHANNEL, 1, sum) <= 1)
                    chosen = &node;
            }
    }
    if (!chosen)
        return;
    m_Target.Set(chosen);
    m_State = 1;
    if (cGroup* group = GetGroup())
        OrderTrip(*group);
}

void cDiplomat::OrderTrip(cGroup& group)
{
    const int command = m_Target->IsKindOf<cJumpNode>() ? cGroupController::JUMP : cGroupController::DIPLOMATIC_MISSION;
    group.GetController().OrderEntityCommand(command, m_Target.Get());
}

void cDiplomat::OnArrival()
{
    if (m_Target)
    {
        if (auto* node = KindCast<cJumpNode>(m_Target.Get()))
        {
            if (cGroup* group = GetGroup())
                node->StartJump(*group);
        }
        else
        {
            m_LastVisitedPlanet.Set(KindCast<cPlanet>(m_Target.Get()));
            ExecuteMission();
            auto* planet = KindCast<cPlanet>(m_Target.Get());
            if (planet && IsAlive() && m_ForceSelfDestroyAndLanding)
            {
                if (cGroup* group = GetGroup(); group && group->m_Hero)
                    group->m_Hero->Unassign(false);
                LandOnPlanet(*planet);
            }
        }
    }
    m_State = 0;
    m_Time = CHOICE_TIME;
    m_DefaultMissionTimer = DEFAULT_MISSION_TIME;
}

void cDiplomat::ExecuteMission()
{
    auto* planet = KindCast<cPlanet>(m_Target.Get());
    cEmpire* target = planet ? planet->GetOwner() : nullptr;
    if (!planet || !(planet->m_Population > 0) || !target || !target->IsRealEmpireOrIndependent() || !m_Owner)
        return;
    cSpecialActs::Count(cSpecialActs::DIPLOMAT_MISSION);
    const cDiplomatMissions& mission = CurrentMission();
    // Money from data or a debt must never turn a gift into a charge.
    const float sender = std::max(m_Owner->m_Money, 0.0f);
    float given = 0;
    float paid = 0;
    float points = 0;
    if (mission.m_Money != 0)
    {
        given = mission.m_Cost <= sender ? mission.m_Money : sender;
        target->AddMoney(given, MONEY_DIPLOMATS, true);
        target->m_DiplomatsIncome += given;
    }
    if (!mission.m_Inv.IsEmpty() && !m_MissionInvention.IsEmpty())
    {
        const CString name = mission.m_Inv == SELECTED_INVENTION ? m_MissionInvention : mission.m_Inv;
        cInvention* invention = FindOwnedInvention(name, *target);
        if (invention && !invention->IsResearched() && invention->m_State != INVENTION_UNDER_RESEARCH)
        {
            invention->SetState(INVENTION_LISTED, true, false);
            invention->SetPrototype();
        }
    }
    if (mission.m_RP != 0)
    {
        points = std::min(mission.m_RP, m_Owner->m_ResearchPoints);
        m_Owner->AddResearchPoints(-points);
        target->AddResearchPoints(points);
    }
    if (mission.m_Cost != 0)
    {
        paid = std::min(std::max(mission.m_Cost, 0.0f), sender);
        m_Owner->AddMoney(-paid, MONEY_DIPLOMATS, true);
        m_Owner->m_DiplomatsIncome -= paid;
    }
    if (mission.m_MoraleProcent != 0)
        planet->AddMorale((mission.m_MoraleProcent / 100 + 1) * planet->m_Morale, MORALE_BY_DIPLOMAT);
    if (mission.m_SucceedXP != 0)
        if (cGroup* group = GetGroup())
            group->AddXP(mission.m_SucceedXP);
    ShowOutcomeMessage(given, paid, points);
    m_MissionInvention.Empty();
}

void cDiplomat::Death()
{
    const cSpaceEntity* attacker = GetLastAttacker();
    const float morale = CurrentMission().m_MoralePoint;
    if (attacker && attacker->GetOwner() && morale != 0)
    {
        const cEmpire* killer = attacker->GetOwner();
        for (cPlanet& planet : AllProducts<cPlanet>())
            if (planet.IsAlive() && planet.GetOwner() == killer)
                planet.m_Morale = morale;
    }
    cShip::Death();
}

CString cDiplomat::FillTargetMarkers(CString text, const cInvention* invention) const
{
    FillInventionMarker(text, invention);
    return FillPlaceMarkers(text);
}

void cDiplomat::FillInventionMarker(CString& text, const cInvention* invention)
{
    text.Replace("^2", invention ? invention->GetName().View() : std::string_view());
}

CString cDiplomat::FillPlaceMarkers(CString text) const
{
    if (const auto* planet = KindCast<cPlanet>(m_Target.Get()))
    {
        text.Replace("^6", planet->GetName().View());
        text.Replace("^7", planet->GetOwnerName().View());
    }
    text.Replace("^8", m_Owner ? m_Owner->GetName().View() : std::string_view());
    return text;
}

CString cDiplomat::GetMissionDescription(int index, bool missionInvention) const
{
    const auto& missions = DiplomatType().m_Missions;
    if (index < 0 || index >= static_cast<int>(missions.size()))
        return CString();
    const cDiplomatMissions& mission = *missions[static_cast<size_t>(index)];
    const cInvention* invention =
        missionInvention ? FindAnyInvention(m_MissionInvention) : (m_Owner ? m_Owner->m_DiplomatInvention : nullptr);
    return FillTargetMarkers(mission.FormatText(mission.m_Name), invention);
}

CString cDiplomat::GetJumpModeText() const
{
    return m_EnableJump ? "#iGAMESTUFF_035#" : "#iGAMESTUFF_034#";
}

void cDiplomat::ShowOutcomeMessage(float given, float paid, float points)
{
    const cDiplomatMissions& mission = CurrentMission();
    const cEmpire* own = OwnEmpire();
    const auto* planet = KindCast<cPlanet>(m_Target.Get());
    if (own && m_Owner == own)
        ShowMissionMessage(mission.m_Message, given, paid, points);
    else if (own && planet && planet->GetOwner() == own)
        ShowMissionMessage(mission.m_MessageToTarget, given, paid, points);
    else
        ShowMissionMessage(mission.m_MessageToOther, given, paid, points);
}

void cDiplomat::ShowMissionMessage(const CString& identifier, float given, float paid, float points)
{
    if (identifier.IsEmpty())
        return;
    CString key = identifier;
    key.MakeLower();
    const cMessageDef* definition = cMessages::Get().FindDefinition(key);
    CString text = definition ? definition->m_Text : "Messaget nem talaltam!!! " + identifier;
    const cInvention* invention = FindAnyInvention(m_MissionInvention);
    if (!invention)
        invention = FindAnyInvention(FALLBACK_INVENTION);
    const cDiplomatMissions& mission = CurrentMission();
    text.Replace("^0", Amount(given).View());
    text.Replace("^1", Amount(points).View());
    // In the order of the numbers, so that a marker that the invention's name brings is filled too.
    FillInventionMarker(text, invention);
    text.Replace("^3", Amount(paid).View());
    text.Replace("^4", Amount(mission.m_MoraleProcent).View());
    text.Replace("^5", Amount(mission.m_MoralePoint).View());
    GameUI().AddSystemMessage(FillPlaceMarkers(text), OUTCOME_COLOUR, "");
}

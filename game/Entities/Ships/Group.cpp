#include "game/Entities/Ships/Group.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Box3.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Entities/Core/SavedLinks.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
/// The channel of a new group's voice; special ships and attack passes draw it too.
constexpr int GENDER_CHANNEL = 15;

constexpr const char* RANK_SKILL = "FOR_UNIT_LEVELLING";

/// From this version on a saved group holds its enemy list.
constexpr int VERSION_ENEMY_LIST = 43;

/// Every empire of the world, in the world's order.
template <class Function> void ForEachEmpire(Function function)
{
    for (cEmpire* empire : WorldEmpires())
        function(*empire);
}
} // namespace

void cBaseGroup::ReadParameters(const cIASection& section)
{
    cBaseControllableEntity::ReadParameters(section);
    const cIAItem* effect = section.GetItem("RadarEffect");
    if (!effect || effect->GetString().IsEmpty())
        return;
    const bool preload = effect->HasValue(1) && effect->GetBool(1);
    m_RadarEffect = m_EffectDefinitions->AddEffectSlot("Group::RadarRange", effect->GetString(), preload);
}

cGroup::cGroup()
{
    m_Gender = Random(GENDER_CHANNEL, 0, 100) >= 51;
    m_NumberOfTransportedPersons = FloatToInt(cGameParameters::Get().Colonizer_PopTransport_Script_Population);
    m_CachedRadarRange = GetRadarRange();
    UpdateCapabilities();
    m_AI = std::make_unique<cAIGroup>(this);
    m_Controller = std::make_unique<cGroupController>(this);
    m_ForceVisible = false;
    m_Renamable = true;
    cSolarSystemGroups::File(*this);
}

cGroup::~cGroup()
{
    cSolarSystemGroups::Withdraw(*this);
    m_Controller.reset();
    m_AI.reset();
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
}

void cGroup::RegisterMembers(cMemberTable& members) const
{
    cControllableEntity::RegisterMembers(members);
    members.AddMember("AttackCapable", &cGroup::m_AttackCapable);
    members.AddMember("MoveCapable", &cGroup::m_MoveCapable);
    members.AddMember("Disabled", &cGroup::m_Disabled);
    members.AddMember("ReloadBase", &cGroup::m_ReloadBase);
    members.AddMember("RepairBase", &cGroup::m_RepairBase);
    members.AddMember("JumpBase", &cGroup::m_JumpBase);
    members.AddMember("MineBase", &cGroup::m_MineBase);
    members.AddMember("WreckageBase", &cGroup::m_WreckageBase);
    members.AddMember("MilitaryBase", &cGroup::m_MilitaryBase);
    members.AddMember("Probe", &cGroup::m_Probe);
    members.AddMember("SupplyShip", &cGroup::m_SupplyShip);
    members.AddMember("Reloadable", &cGroup::m_Reloadable);
    members.AddMember("Repairable", &cGroup::m_Repairable);
    members.AddMember("JumpCapable", &cGroup::m_JumpCapable);
    members.AddMember("SelfDeployable", &cGroup::m_SelfDeployable);
    members.AddMember("MineDeployer", &cGroup::m_MineDeployer);
    members.AddMember("Colonization", &cGroup::m_Colonization);
    members.AddMember("PopulationTransporter", &cGroup::m_PopulationTransporter);
    members.AddMember("JumpNodeInhibitor", &cGroup::m_JumpNodeInhibitor);
    members.AddMember("JumpNodeSignaller", &cGroup::m_JumpNodeSignaller);
    members.AddMember("AttackableByAI", &cGroup::m_AttackableByAI);
    members.AddMember("ForceGuardByAI", &cGroup::m_ForceGuardByAI);
    members.AddMember("Sneak", &cGroup::m_Sneak);
    members.AddMember("PlayerCanCommand", &cGroup::m_PlayerCanCommand);
    members.AddMember("Discoverable", &cGroup::m_Discoverable);
    members.AddMember("SpecialMove", &cGroup::m_SpecialMove);
    members.AddMember("SelectionSound", &cGroup::m_SelectionSound);
    members.AddMember("ClassSize", &cGroup::m_ClassSize);
    members.AddMember("FastSelectionGroup", &cGroup::m_FastSelectionGroup);
    members.AddMember("Deployed", &cGroup::m_Deployed);
    members.AddMember("Gender", &cGroup::m_Gender);
    members.AddMember("DeployMinesMode", &cGroup::m_DeployMinesMode);
    members.AddMember("DeployMinesTime", &cGroup::m_DeployMinesTime);
    members.AddMember("PathFinding", &cGroup::m_PathFinding);
    members.AddMember("DisableAIControl", &cGroup::m_DisableAIControl);
    members.AddMember("XP", &cGroup::m_XP);
    members.AddMember("Rank", &cGroup::m_Rank);
    members.AddMember("SpeedBoostMultiplier", &cGroup::m_SpeedBoostMultiplier);
    members.AddMember("Members", &cGroup::m_Members);
    members.AddMember("Hero", &cGroup::m_Hero);
    members.AddMember("NeededNumberOfShips", &cGroup::m_NeededNumberOfShips);
    members.AddMember("ProductionTarget", &cGroup::m_ProductionTarget);
    members.AddMember("AttackTargetType", &cGroup::m_AttackTargetType);
    members.AddMember("NumberOfTransportedPersons", &cGroup::m_NumberOfTransportedPersons);
    members.AddMember("InBattleTime", &cGroup::m_InBattleTime);
    members.AddMember("InBattleTimeWithoutFieldDamage", &cGroup::m_InBattleTimeWithoutFieldDamage);
    members.AddMember("DebugShipIndex", &cGroup::m_DebugShipIndex);
    members.AddMember("New4AI", &cGroup::m_New4AI);
    members.AddCallback<&cGroup::OnExistsEnemyInRadarrangeDeath>("OnExistsEnemyInRadarrangeDeath");
    members.AddMember("Renamable", &cGroup::m_Renamable);
}

void cGroup::Save(cByteWriter& writer) const
{
    cControllableEntity::Save(writer);
    m_Controller->SaveMembers(writer);
    writer.Write<int32_t>(m_AttackManoeuvre);
    writer.Write<uint8_t>(m_FlankNeeded ? 1 : 0);
    writer.Write(m_FlankPoint.x);
    writer.Write(m_FlankPoint.y);
    writer.Write(m_FlankPoint.z);
    m_AI->SaveMembers(writer);
    writer.Write<int32_t>(static_cast<int32_t>(m_EnemyInRadarRangeArray.size()));
    for (const cEnemy& enemy : m_EnemyInRadarRangeArray)
    {
        writer.Write<int32_t>(enemy.m_Group ? enemy.m_Group->GetID() : NO_ENTITY_ID);
        writer.Write(enemy.m_DistanceSq);
    }
    // The size and the drive average follow the ships only at the size tick; a loaded group must go on with the
    // values of the saved one, not with those of the moment of loading.
    writer.Write(m_CachedSize);
    writer.Write(m_DriveAverage);
}

void cGroup::Load(cByteReader& reader)
{
    cControllableEntity::Load(reader);
    m_Controller->LoadMembers(reader);
    // The controller belongs to this group, whatever its record names.
    m_Controller->m_Group = this;
    m_AttackManoeuvre = reader.Read<int32_t>();
    m_FlankNeeded = reader.Read<uint8_t>() != 0;
    m_FlankPoint.x = reader.Read<float>();
    m_FlankPoint.y = reader.Read<float>();
    m_FlankPoint.z = reader.Read<float>();
    m_AI->LoadMembers(reader);
    m_EnemyInRadarRangeArray.clear();
    m_LoadedEnemyIDs.clear();
    if (cSaveGame::Get().GetLoadedVersion() < VERSION_ENEMY_LIST)
        return;
    constexpr size_t ENTRY_BYTES = sizeof(int32_t) + sizeof(float);
    const uint32_t count = reader.ReadCount(ENTRY_BYTES);
    for (uint32_t i = 0; i < count; ++i)
    {
        m_LoadedEnemyIDs.push_back(reader.Read<int32_t>());
        m_EnemyInRadarRangeArray.push_back({nullptr, reader.Read<float>()});
    }
    m_LoadedSize = reader.Read<float>();
    m_DriveAverage = reader.Read<float>();
}

uint32_t cGroup::GetSyncChecksum() const
{
    uint32_t sum = cControllableEntity::GetSyncChecksum();
    for (const cShip* ship : m_Members)
        sum = sum * 31 + static_cast<uint32_t>(ship ? ship->GetID() : 0);
    return sum ^ static_cast<uint32_t>(m_EnemyInRadarRangeArray.size());
}

CString cGroup::GetStateText() const
{
    CString text = cControllableEntity::GetStateText();
    text += CStringFormat(" Ships %d Enemies %d Attack %d Flank %d", GetShipCount(),
                          static_cast<int>(m_EnemyInRadarRangeArray.size()), m_AttackManoeuvre, m_FlankNeeded ? 1 : 0);
    return text;
}

void cGroup::InitFromBase(const cBaseProduct& base)
{
    cControllableEntity::InitFromBase(base);
    auto model = std::make_unique<cMobileModel>();
    model->m_NoCull = true;
    SetModel(std::move(model));
    const cHeroSkill* definition = cHeroSkillServer::Get().FindSkill(RANK_SKILL);
    if (!definition)
        throw cFileException(cHeroSkillServer::FILE_NAME,
                             CStringFormat("The hero skill %s, which ranks groups, is missing", RANK_SKILL));
    m_RankSkill = std::make_unique<cHeroSkill>(*definition);
    m_RankSkill->m_AreaOfEffect = 0;
}

void cGroup::ReadInstanceParameters(const cIASection& section)
{
    cControllableEntity::ReadInstanceParameters(section);
    SetVisibleTo(m_Owner, true);
    if (const cIAItem* target = section.GetItem("TargetPos"); target && target->HasValue(2))
    {
        m_AI->m_InStoryAIMode = true;
        m_Controller->ExecutePosCommand(cGroupController::MOVE,
                                        {target->GetFloat(0), target->GetFloat(1), target->GetFloat(2)});
    }
    if (const cIAItem* target = section.GetItem("TargetEntity"); target && target->HasValue(0))
    {
        m_TargetEntityName = target->GetString();
        m_AI->m_InStoryAIMode = true;
    }
    const auto readFlag = [&section](std::string_view key, bool& flag) {
        if (const cIAItem* item = section.GetItem(key); item && item->HasValue(0))
            flag = item->GetFloat() != 0;
    };
    readFlag("PathFinding", m_PathFinding);
    readFlag("DisableAIControl", m_DisableAIControl);
    if (const cIAItem* rank = section.GetItem("Rank"); rank && rank->HasValue(0))
        SetRank(rank->GetInt());
    if (const cIAItem* formation = section.GetItem("Formation"); formation && formation->HasValue(0))
        m_Controller->SetFormation(formation->GetString());
    if (const cIAItem* needed = section.GetItem("NeededNumberOfShips"); needed && needed->HasValue(0))
        m_NeededNumberOfShips = needed->GetInt();
    m_AI->ReadInstanceParameters(section);
}

void cGroup::AddShipsFromScenario()
{
    if (m_NeededNumberOfShips <= 0)
        return;
    if (!m_ScenarioSection)
    {
        WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", __LINE__, "Entities\\Group",
                         CStringFormat("Nincs entitas a %s groupban", m_StringID));
        return;
    }
    if (GetFirstShip())
        m_NeededNumberOfShips = std::min(FloatToInt(GetMaxGroupSize()), m_NeededNumberOfShips);
    if (GetShipCount() > m_NeededNumberOfShips)
    {
        WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", __LINE__, "Entities\\Group",
                         CStringFormat("Tul sok hajo van a %s groupban", m_StringID));
        return;
    }
    const CString typeName = m_ScenarioSection->GetString("Base");
    while (GetShipCount() < m_NeededNumberOfShips)
    {
        const int before = GetShipCount();
        tProductPtr<> product = cFactory::Get().CreateProduct(typeName);
        product->ReadInstanceParameters(*m_ScenarioSection);
        product->FinishCreation();
        auto* ship = KindCast<cShip>(product.release());
        if (!ship)
            break;
        ship->SetSolarSystem(GetSolarSystemID());
        // A type that makes no ship, or a ship that joins no group, would never fill the group.
        if (GetShipCount() <= before)
            break;
    }
    m_Controller->PlaceShipsInFormation();
}

bool cGroup::ContainsShip(const cShip* ship) const
{
    return std::ranges::find(m_Members, ship) != m_Members.end();
}

bool cGroup::HasFreeSlot(const cInvention* /*invention*/) const
{
    return GetFreeSlots() > 0;
}

void cGroup::AddShip(cShip* ship)
{
    if (GetShipCount() > ASSERT_SHIPS)
        ErrorLog.Write("Assertion failed at line %d\nIn file %s\n\n%s", __LINE__, "Entities\\Group",
                       CStringFormat("Tul sok ship van a '%s'/'%s' groupban", m_StringID, m_Name));
    if (cGroup* old = ship->GetGroup())
        old->RemoveShip(ship);
    ship->m_Group = this;
    ship->SetHidden(m_Hidden);
    for (cEmpire* empire : WorldEmpires())
        ship->SetVisibleTo(empire, IsSeenBy(empire));
    m_Members.push_back(ship);
    cSolarSystemGroups::IncludeShip(*this, *ship);
    // A group that the level reader made around its first ship stands in no solar system yet: it takes the ship's.
    if (GetSolarSystemID() == -1 && ship->GetSolarSystemID() != -1)
        SetSolarSystem(ship->GetSolarSystemID());
    m_Controller->OnShipAdded(ship);
    UpdateCapabilities();
    RecalculateSize();
    if (GetShipCount() == 1 && ship->m_Invention)
        ++ship->m_Invention->m_ProductedGroups;
}

void cGroup::RemoveShip(cShip* ship)
{
    ship->m_Group = nullptr;
    // What the ship heard from its group it hears no more.
    GetEvents().RemoveTarget(ship);
    if (auto place = std::ranges::find(m_Members, ship); place != m_Members.end())
    {
        *place = m_Members.back();
        m_Members.pop_back();
    }
    UpdateCapabilities();
    m_Controller->OnShipRemoved(ship);
    RecalculateSize();
    if (m_Members.empty() && ship->m_Invention)
        --ship->m_Invention->m_ProductedGroups;
}

void cGroup::SetDisabled(bool disabled)
{
    m_Disabled = disabled;
    UpdateCapabilities();
}

void cGroup::UpdateCapabilities()
{
    const auto any = [this](bool (cShip::*test)() const) {
        return std::ranges::any_of(m_Members, [test](const cShip* ship) { return (ship->*test)(); });
    };
    m_AttackCapable = any(&cShip::CanAttack);
    m_MoveCapable = any(&cShip::CanMove);
    m_ReloadBase = any(&cShip::IsActiveReloadBase);
    m_RepairBase = any(&cShip::IsActiveRepairBase);
    m_JumpBase = any(&cShip::IsJumpBase);
    m_MineBase = any(&cShip::IsMineBase);
    m_WreckageBase = any(&cShip::IsWreckageBase);
    m_MilitaryBase = any(&cShip::IsMilitaryBase);
    m_Probe = any(&cShip::IsProbe);
    m_SupplyShip = any(&cShip::IsSupplyShip);
    m_Reloadable = any(&cShip::CanBeReloaded);
    m_Repairable = any(&cShip::IsRepairable);
    m_JumpCapable = std::ranges::all_of(m_Members, [](const cShip* ship) { return ship->CanJump(); });
    m_SelfDeployable = std::ranges::any_of(m_Members, [](const cShip* ship) { return ship->Type().m_SelfDeployable; });
    m_MineDeployer = any(&cShip::IsMineDeployer);
    if (m_Disabled)
        m_AttackCapable = false;
    m_Colonization = any(&cShip::CanColonize);
    m_PopulationTransporter = any(&cShip::IsPopulationTransporter);
    m_JumpNodeInhibitor = any(&cShip::IsJumpNodeInhibitor);
    m_JumpNodeSignaller = any(&cShip::IsJumpNodeSignaller);
    m_AttackableByAI = any(&cShip::IsAttackableByAI);
    m_Sneak = any(&cShip::CanSneak);
    m_PlayerCanCommand = any(&cShip::PlayerCanCommand);
    m_Discoverable = std::ranges::any_of(m_Members, [](const cShip* ship) { return ship->IsDiscoverable(); });
    m_SpecialMove = any(&cShip::HasSpecialMove);
    m_SelectionSound = any(&cShip::HasSelectionSound);
    if (const cShip* first = GetFirstShip())
    {
        m_ClassSize = first->GetClassSize();
        m_FastSelectionGroup = first->GetFastSelectionGroup();
    }
    m_Deployed = std::ranges::any_of(m_Members, [](const cShip* ship) { return ship->m_Deployed; });
}

int cGroup::GetFormationCount() const
{
    const cShip* first = GetFirstShip();
    return first ? static_cast<int>(first->Type().m_Formations.size()) : 0;
}

const cFormation* cGroup::GetFormation(int index) const
{
    const cShip* first = GetFirstShip();
    if (!first || index < 0 || index >= GetFormationCount())
        return nullptr;
    return first->Type().m_Formations[index];
}

bool cGroup::HasFormation(const cFormation* formation) const
{
    for (int i = 0; i < GetFormationCount(); ++i)
        if (GetFormation(i) == formation)
            return true;
    return false;
}

bool cGroup::HasShipWith(const cEmpire* empire) const
{
    return std::ranges::any_of(m_Members, [empire](const cShip* ship) { return ship->IsForcedVisibleTo(empire); });
}

bool cGroup::IsDamaged() const
{
    return std::ranges::any_of(m_Members, [](const cShip* ship) { return ship->GetHP() != ship->GetMaxHP(); });
}

cSpaceEntity* cGroup::GetDeployedTarget() const
{
    const cShip* first = GetFirstShip();
    return first && m_MineBase && m_Deployed ? first->GetDeployedNear() : nullptr;
}

bool cGroup::IsSelectable() const
{
    const cShip* first = GetFirstShip();
    return first && first->GetBase()->m_Selectable && !m_Freezed;
}

bool cGroup::IsActiveForScript() const
{
    return IsAlive() && !(m_ProductionTarget && GetShipCount() < 2);
}

bool cGroup::IsEscaping() const
{
    return m_AI && m_AI->m_EscapeTimer > 0;
}

bool cGroup::IsAlive() const
{
    if (m_Status == STATUS_DYING)
        return false;
    if (m_Members.empty())
        return true;
    return std::ranges::any_of(m_Members, [](const cShip* ship) { return ship->IsAlive(); });
}

void cGroup::OnSolarSystemIDChanged()
{
    cSolarSystemGroups::File(*this);
}

void cGroup::SetSolarSystem(int solarSystemID)
{
    if (m_Owner && m_Owner == OwnEmpire() && solarSystemID != GetSolarSystemID())
        GameUI().UpdateEnemyMarkers();
    cControllableEntity::SetSolarSystem(solarSystemID);
    m_Controller->m_RefreshFormationNeeded = true;
}

void cGroup::RecalculateSize()
{
    cSolarSystemGroups::Measure(*this);
    if (m_Members.empty())
        m_CachedSize = 1.0f;
    else if (m_Members.size() == 1)
        m_CachedSize = m_Members.front()->GetRadius();
    else
    {
        tVec3<float> low = m_Members.front()->GetPosition();
        tVec3<float> high = low;
        for (const cShip* ship : m_Members)
        {
            if (!ship->IsAlive())
                continue;
            const tVec3<float> p = ship->GetPosition();
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        const tVec3<float> extent = high - low;
        m_CachedSize = std::max({extent.x, extent.y, extent.z}) * 0.5f;
    }
    float drives = 0;
    for (const cShip* ship : m_Members)
        drives += ship->GetDrivePercent();
    m_DriveAverage = m_Members.empty() ? 0 : drives / static_cast<float>(m_Members.size());
}

float cGroup::GetOuterRadius() const
{
    constexpr float FLEET_RADIUS = 320.0f;
    return m_Members.size() == 1 ? m_Members.front()->GetRadius() : FLEET_RADIUS;
}

void cGroup::Death()
{
    cControllableEntity::Death();
    if (m_Hero)
        m_Hero->OnAssignedEntityLost(nullptr);
    ClearEnemies();
}

bool cGroup::IsNearTarget() const
{
    return std::ranges::all_of(m_Members, [](const cShip* ship) { return ship->IsNearTarget(); });
}

bool cGroup::IsNearTargetOrIdle() const
{
    return std::ranges::all_of(m_Members, [](const cShip* ship) { return ship->IsNearTargetOrIdle(); });
}

bool cGroup::HasArrived() const
{
    return std::ranges::all_of(m_Members, [](const cShip* ship) { return ship->HasArrived(); });
}

void cGroup::UpdateRankFromXP()
{
    const tParameterList<int>& limits = cGameParameters::Get().RankXPLimits;
    const int count = limits.GetCount();
    int rank = count;
    for (int i = 1; i < count; ++i)
        if (static_cast<float>(limits[i]) > m_XP)
        {
            rank = i;
            break;
        }
    rank = std::min(rank, MainHeroRank() - 1);
    while (m_Rank < rank)
        IncreaseRank();
    if (m_Rank >= 0 && m_Rank < count && static_cast<float>(limits[m_Rank]) <= m_XP)
        m_XP = static_cast<float>(limits[m_Rank] - 1);
}

void cGroup::IncreaseRank()
{
    ++m_Rank;
    RecalculateModifiers();
}

void cGroup::StartTimers()
{
    m_Controller->StartScenario();
    RegisterTicks();
    if (m_Hidden)
        for (cEmpire* empire : WorldEmpires())
            SetVisibleTo(empire, false);
    if (m_AI)
        m_AI->Start();
}

void cGroup::RegisterTicks()
{
    GameTimerServer().Add(MakeCallback<&cGroup::RareRefresh>(this), CHANNEL_GAME_2S, 1, 1.0f);
    GameTimerServer().Add(MakeCallback<&cGroup::Refresh1>(this), CHANNEL_GAME_5S, 1, 1.0f);
    GameTimerServer().Add(MakeCallback<&cGroup::SizeRefresh>(this), CHANNEL_GAME_2HZ, 1, 1.0f);
    AnimTimerServer().Add(MakeCallback<&cGroup::GFXRefresh>(this), CHANNEL_ANIM_1HZ, 1, 1.0f);
    AnimTimerServer().Add(MakeCallback<&cGroup::GFXRefreshFast>(this), CHANNEL_ANIM_30HZ, 1, 1.0f);
}

void cGroup::StartScenario()
{
    m_ScenarioStarted = true;
    cControllableEntity::StartScenario();
    ResetForceVisible();
    StartTimers();
}

void cGroup::ResolveReferences()
{
    cControllableEntity::ResolveReferences();
    // A ship that the save did not bring back leaves no gap. A damaged save can list a ship twice, or one that names
    // another group as its own, which would leave without telling this one.
    std::vector<cShip*> members;
    for (cShip* ship : m_Members)
        if (ship && ship->GetGroup() == this && std::ranges::find(members, ship) == members.end())
            members.push_back(ship);
    m_Members = std::move(members);
    cSolarSystemGroups::File(*this);
    // The controller and the computer-player record are saved inside the group, so the group resolves their
    // pointers, once every product of the save exists.
    m_Controller->ResolvePointerMembers();
    m_Controller->m_Group = this;
    m_AI->ResolvePointerMembers();
    // An enemy listed twice would stay listed once its end had taken the first entry.
    std::vector<cEnemy> enemies;
    for (size_t i = 0; i < m_EnemyInRadarRangeArray.size() && i < m_LoadedEnemyIDs.size(); ++i)
    {
        auto* enemy = FindProductByID<cGroup>(m_LoadedEnemyIDs[i]);
        if (enemy && std::ranges::find(enemies, enemy, &cEnemy::m_Group) == enemies.end())
            enemies.push_back({enemy, m_EnemyInRadarRangeArray[i].m_DistanceSq});
    }
    m_EnemyInRadarRangeArray = std::move(enemies);
    m_LoadedEnemyIDs.clear();
}

bool cGroup::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks()
        .Keeps(source, event, handler)
        .value_or(cControllableEntity::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cGroup::SavedLinks() const
{
    cSavedLinks links(*this);
    std::vector<cEntity*> enemies;
    for (const cEnemy& entry : m_EnemyInRadarRangeArray)
        enemies.push_back(entry.m_Group);
    // The first loaded subscription that names its enemy stays; one that named another group would take that group's
    // entry in place of this enemy's.
    links.Follow<&cGroup::OnExistsEnemyInRadarrangeDeath>(
        ENTITY_EVENT_CHANGED, std::move(enemies), [](cEntity& enemy) { return static_cast<cGroup*>(&enemy); },
        cSavedLinks::LOADED_NAMING_KEPT);
    return links;
}

void cGroup::Startup()
{
    const float driveAverage = m_DriveAverage;
    cControllableEntity::Startup();
    if (m_LoadedSize)
        m_CachedSize = *m_LoadedSize;
    m_LoadedSize.reset();
    m_DriveAverage = driveAverage;
    m_Controller->Startup();
    // Each enemy tells the group of its end through a subscription that came back with the enemy's record, which a
    // damaged save may lack. The entry holds the one that serves it, as the slow tick's entries do, so that the tick
    // keeps it in its place among the enemy's subscribers.
    SavedLinks().Renew([this](cEntity& enemy, cEvent& subscription) {
        std::ranges::find(m_EnemyInRadarRangeArray, &enemy, &cEnemy::m_Group)->m_Subscription = &subscription;
    });
    RegisterTicks();
    m_AI->Startup();
    if (m_Hero && m_Hero->m_AssignSpaceEntity != this)
        m_Hero = nullptr;
    UpdateCapabilities();
    RecalculateLoadedModifiers();
    // A player's attack goes on from the controller's saved state, as a computer player's does. Sent out again as
    // orders it would start afresh, and would hand the group's computer player over to the order, so that a group
    // that fought from its post would no longer return to it.
}

void cGroup::DestroyContents()
{
    // A group whose load failed may hold ships that never came back.
    std::erase(m_Members, nullptr);
    if (m_Owner && !IsWorldEnding())
        m_Owner->GetStatistics().AddGroupXP(m_XP);
    if (m_AI)
        m_AI->ForgetGroup();
    ClearEnemies();
    m_Controller->ExecuteCommand(cGroupController::STOP);
    while (!m_Members.empty())
        RemoveShip(m_Members.front());
    // The controller is deleted once, with the group; here it only stops.
    if (cHero* hero = m_Hero)
    {
        m_Hero = nullptr;
        hero->Unassign(true);
    }
}

void cGroup::DeleteSelf()
{
    // An unfinished group's ships and controller were never linked to it; they go on their own.
    if (!IsUnfinished())
        DestroyContents();
    cControllableEntity::DeleteSelf();
}

void cGroup::FireChanged(int param)
{
    for (cShip* ship : std::vector<cShip*>(m_Members))
        ship->GetEvents().Fire(ENTITY_EVENT_CHANGED, param);
    GetEvents().Fire(ENTITY_EVENT_CHANGED, param);
}

void cGroup::SetOwner(cEmpire* owner)
{
    cInvention* invention = GetFirstShip() ? GetFirstShip()->m_Invention : nullptr;
    if (invention)
        --invention->m_ProductedGroups;
    if (owner != m_Owner)
    {
        if (owner && owner->IsHumanPlayer())
            m_Controller->ExecuteCommand(cGroupController::STOP);
        DestroyMines();
    }
    const bool inSystem = GetSolarSystemID() != -1;
    if (inSystem && m_AI)
        m_AI->ForgetGroup();
    m_Owner = owner;
    if (inSystem && m_AI)
        m_AI->RegisterGroup();
    if (!owner || !owner->IsComputerPlayer())
    {
        m_New4AI = false;
        if (m_AI)
        {
            // Out of the fleet's own list too, or the fleet would go on ordering a group that it no longer leads.
            if (auto* fleet = KindCast<cAIFleet>(m_AI->m_Fleet))
                fleet->RemoveGroup(m_AI.get());
            m_AI->LeaveFleet();
            m_AI->m_InStoryAIMode = false;
        }
    }
    else
    {
        m_New4AI = true;
        if (m_AI)
            m_AI->m_InStoryAIMode = false;
    }
    for (cShip* ship : std::vector<cShip*>(m_Members))
        ship->SetOwner(owner);
    FireChanged(ENTITY_PARAM_ALL);
    GameUI().UpdateEnemyMarkers();
    // The lead ship may now be bound to the new owner's invention.
    if (cInvention* bound = GetFirstShip() ? GetFirstShip()->m_Invention : nullptr)
        ++bound->m_ProductedGroups;
}

void cGroup::SetHidden(bool hidden)
{
    m_Hidden = hidden;
    for (cShip* ship : m_Members)
        ship->SetHidden(hidden);
    if (hidden)
    {
        FireChanged(ENTITY_PARAM_ALL);
        // An ordered stop, so that the computer player's record guards where the group stands.
        m_Controller->OrderCommand(cGroupController::STOP);
    }
    UpdateControllerTimer();
}

void cGroup::RestoreHP()
{
    RecalculateModifiers();
    if (m_TargetEntityName.IsEmpty())
        return;
    // Levels name the target by its section name, which the holder's name index keeps in any case.
    cSpaceEntity* target = nullptr;
    for (cSpaceEntity& entity : ProductsNamed<cSpaceEntity>(m_TargetEntityName))
        if (entity.IsAlive())
        {
            target = &entity;
            break;
        }
    if (!target)
    {
        WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", __LINE__, "Entities\\Group",
                         CStringFormat("TargetEntity '%s' not found in entity '%s'", m_TargetEntityName, m_StringID));
        return;
    }
    m_AI->SetMode(AI_MODE_ATTACK);
    m_Controller->ExecuteEntityCommand(cGroupController::ATTACK, target);
}

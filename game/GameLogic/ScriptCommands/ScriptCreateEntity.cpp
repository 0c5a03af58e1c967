#include "game/GameLogic/ScriptCommands/ScriptCreateEntity.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

#include <cmath>

namespace
{
constexpr float FREE_SPACE_PER_SHIP = 1.3F;

/// The values by name.
struct cCreation
{
    CString m_ID, m_Base, m_Owner, m_Name;
    tVec3<float> m_StartPos;
    CString m_Formation;
    float m_ShipCount;
    bool m_DisableAIControl, m_Hidden, m_PathFinding;
    CString m_SolarSystem, m_Race;
    float m_Rank, m_XP;
    tVec3<float> m_StartRot;
    float m_StartRotAngle;
    tVec3<float> m_StartScale;
    bool m_Visible;
    float m_UpkeepMultiplier, m_HeroType;
    bool m_SearchFreePos;
    float m_HeroFace;
    CString m_Script;
    bool m_CanRefill, m_IsForAI, m_MainHero;
    CString m_HeroHead;
};

cCreation Named(const cScriptCreateEntity::cValues& values)
{
    return std::apply([](const auto&... value) { return cCreation{value...}; }, values);
}

/// The ships that "needednrofships" asks for, one for each whole number below it; at most the most that a group of
/// the command takes, and a line when more were wanted.
int ShipCountOf(const cCreation& creation)
{
    const float wanted = creation.m_ShipCount;
    if (!(wanted > 0))
        return 0;
    if (wanted > static_cast<float>(cScriptCreateEntity::MAX_SHIPS))
    {
        ScriptLog.Write("CreateEntity %s: %f ships asked for, a group takes %d", creation.m_ID, wanted,
                        cScriptCreateEntity::MAX_SHIPS);
        return cScriptCreateEntity::MAX_SHIPS;
    }
    return FloatToInt(std::ceil(wanted));
}

/// The solar system named, or the one that every machine would use in its place.
cSolarSystem* SolarSystemFor(const cCreation& creation, bool lookUp)
{
    if (lookUp)
        if (cSolarSystem* named = FindNamed<cSolarSystem>(creation.m_SolarSystem))
            return named;
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return nullptr;
    // Each machine of a network game shows a solar system of its own choosing.
    if (!cGame::IsSinglePlayer())
        return world->m_SolarSystems.empty() ? nullptr : world->m_SolarSystems.front();
    return world->GetActiveSolarSystem();
}

/// Every empire that a human player leads sees it: the same on each machine, whichever empire is its own.
void ShowToHumanPlayers(cControllableEntity& entity)
{
    if (const cWorld* world = cWorld::GetIfExists())
        for (const cEmpire* empire : world->m_Empires)
            if (empire && empire->IsHumanPlayer())
                entity.SetVisibleTo(empire, true);
}

tProductPtr<> Create(const CString& type)
{
    tProductPtr<> product = cFactory::Get().CreateProduct(type);
    product->FinishCreation();
    return product;
}

void SetUpHero(cHero& hero, const cCreation& c, cEmpire& owner, eScriptForm form)
{
    hero.SetStringID(c.m_ID);
    hero.m_Name = c.m_Name;
    if (form == eScriptForm::Function)
        hero.SetRank(FloatToInt(c.m_Rank));
    hero.SetOwner(&owner);
    hero.m_UpkeepMultiplier = c.m_UpkeepMultiplier;
    hero.UnassignToPool();
    hero.SetType(FloatToInt(c.m_HeroType), true);
    if (form == eScriptForm::Function)
        hero.m_Head = c.m_HeroHead;
    hero.StartScenario();
    if (form == eScriptForm::Statement)
        hero.SetRank(FloatToInt(c.m_Rank));
    hero.m_FaceType = FloatToInt(c.m_HeroFace);
    hero.m_MainHero = c.m_MainHero;
    hero.m_Head = c.m_HeroHead;
    hero.UnassignToPool();
    hero.ClearTimers();
    if (form == eScriptForm::Statement)
    {
        ScriptRunLog.Write("ID:  %s  Face: %i MainHero? %i", c.m_ID, hero.m_FaceType, hero.m_MainHero ? 1 : 0);
        ScriptRunLog.Write("Create Hero - Lehetseges? Sikerult? Hurraaaaaaaaaaaaaaaaa!");
    }
}

tVec3<float> FreePlace(const cSolarSystem* system, const tVec3<float>& around, float radius, bool search)
{
    return search && system ? system->SearchFreeSpace(around, radius, nullptr) : around;
}

/// The group of the ships, the first of them made already; both are held until the group is whole, so that a type
/// that cannot be read leaves nothing behind.
void CreateGroup(tProductPtr<> firstShip, const cCreation& c, cEmpire& owner, cSolarSystem* system, eScriptForm form)
{
    const int shipCount = ShipCountOf(c);
    auto& first = static_cast<cShip&>(*firstShip);
    const tVec3<float> start =
        FreePlace(system, c.m_StartPos, first.GetRadius() * FREE_SPACE_PER_SHIP * static_cast<float>(shipCount),
                  c.m_SearchFreePos);
    const quat turn = QuatFromAxAng(c.m_StartRot.Normalized(), c.m_StartRotAngle);
    tProductPtr<> groupProduct = Create("Group");
    if (!KindCast<cGroup>(groupProduct.get()))
        return;
    tProductPtr<cGroup> group(static_cast<cGroup*>(groupProduct.release()));
    const int systemID = system ? system->m_SolarSystemID : -1;
    group->SetSize(c.m_StartScale);
    group->SetStringID(c.m_ID);
    group->SetOwner(&owner);
    group->m_Name = c.m_Name;
    group->SetPosition(start);
    group->SetSolarSystem(systemID);
    if (form == eScriptForm::Function)
        group->SetRank(FloatToInt(c.m_Rank));
    group->GetController().SetFormation(c.m_Formation);
    group->SetHidden(c.m_Hidden);
    group->m_PathFinding = c.m_PathFinding;
    group->SetOwner(&owner);
    group->m_New4AI = c.m_IsForAI;
    if (c.m_Visible)
        ShowToHumanPlayers(*group);

    for (int i = 0; i < shipCount; ++i)
    {
        tProductPtr<> made = i == 0 ? std::move(firstShip) : Create(c.m_Base);
        auto* ship = KindCast<cShip>(made.get());
        if (!ship)
            continue;
        const CString shipID = CStringFormat("S%i_%s", i, c.m_ID);
        ship->SetSize(c.m_StartScale);
        ship->SetRotation(turn);
        ship->SetOwner(&owner);
        ship->SetStringID(shipID);
        ship->m_Name = shipID;
        ship->SetPosition(FreePlace(system, group->GetPosition(), ship->GetRadius(), c.m_SearchFreePos));
        ship->SetSolarSystem(systemID);
        ship->SetHidden(c.m_Hidden);
        if (c.m_Visible)
            ShowToHumanPlayers(*ship);
        group->AddShip(ship);
        made.release();
        ship->StartScenario();
        ship->RestoreHP();
    }

    if (cAIGroup* ai = group->GetAI())
        ai->m_ScriptName = c.m_Script;
    cGroup& started = *group.release();
    started.StartScenario();
    started.RestoreHP();
    if (form == eScriptForm::Statement)
        started.SetRank(FloatToInt(c.m_Rank));
    started.SetDisableAIControl(c.m_DisableAIControl);
    if (cAIGroup* ai = started.GetAI())
    {
        ai->m_Refill = !owner.IsHumanPlayer() && c.m_CanRefill;
        ai->m_Scout = false;
    }
    if (form == eScriptForm::Statement)
    {
        started.m_New4AI = c.m_IsForAI;
        started.SetOwner(&owner);
    }
    else
        started.GetController().PlaceShipsInFormation();
}

void SetUpSpaceEntity(cSpaceEntity& entity, const cCreation& c, cEmpire& owner, const cSolarSystem* system)
{
    // Unlike a group's ships, the object turns about the axis as it stands.
    entity.SetStringID(c.m_ID);
    entity.m_Name = c.m_Name;
    entity.SetOwner(&owner);
    entity.SetSize(c.m_StartScale);
    entity.SetRotation(QuatFromAxAng(c.m_StartRot, c.m_StartRotAngle));
    entity.SetPosition(c.m_StartPos);
    entity.SetSolarSystem(system ? system->m_SolarSystemID : -1);
    entity.SetHidden(c.m_Hidden);
    entity.StartScenario();
    entity.RestoreHP();
    ScriptRunLog.Write("SpaceEntity (Asteroida?)");
}

/// An owner, an identifier and, for the statement, a type: false, with the lines, for what is missing.
bool HasWhatItNeeds(const cCreation& c, const cEmpire* owner, eScriptForm form)
{
    if (!owner)
    {
        ScriptLog.Write("Error: %s", "Hianyzik az Owner!");
        if (form == eScriptForm::Function)
            LogEntityNotFound(c.m_Owner, cScriptCreateEntity::UNIT);
        return false;
    }
    if (c.m_ID.IsEmpty())
    {
        constexpr auto NO_ID = "Azt nem mondanad meg mi legyen az azonositoja....";
        if (form == eScriptForm::Function)
            ScriptLog.Write("Error: \"%s\" %s", NO_ID, cScriptCreateEntity::UNIT);
        else
            ScriptLog.Write("Error: %s", NO_ID);
        return false;
    }
    if (form == eScriptForm::Statement && c.m_Base.IsEmpty())
    {
        ScriptLog.Write("Error: %s", "Talan base is kellene....");
        return false;
    }
    return true;
}
} // namespace

cScriptCreateEntity::cValues cScriptCreateEntity::Defaults()
{
    cValues values{};
    std::get<2>(values) = "earthlings";
    std::get<5>(values) = "WEDGE3D";
    std::get<6>(values) = 1;
    std::get<9>(values) = true;
    std::get<12>(values) = 1;
    std::get<16>(values) = {1, 1, 1};
    std::get<18>(values) = 1;
    std::get<20>(values) = true;
    std::get<24>(values) = true;
    return values;
}

void cScriptCreateEntity::Execute(const cScriptParameters& parameters)
{
    m_SolarSystemGiven = false;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
        m_SolarSystemGiven = m_SolarSystemGiven || StringEqualsNoCase(parameters[index], "solarsystem");
    tScriptForms::Execute(parameters);
}

bool cScriptCreateEntity::Run(const cValues& values, eScriptForm form)
{
    const cCreation c = Named(values);
    const bool statement = form == eScriptForm::Statement;
    if (statement)
        ScriptRunLog.Write("CreateEntity No, akkor probaljunk egyet letrehozni...");
    cEmpire* owner = FindNamed<cEmpire>(c.m_Owner);
    if (!HasWhatItNeeds(c, owner, form))
        return false;

    tProductPtr<> product = Create(c.m_Base);
    if (auto* hero = KindCast<cHero>(product.get()))
    {
        product.release();
        SetUpHero(*hero, c, *owner, form);
        return true;
    }

    const bool lookUp = !statement || m_SolarSystemGiven;
    cSolarSystem* system = SolarSystemFor(c, lookUp);
    if (lookUp && !FindNamed<cSolarSystem>(c.m_SolarSystem))
        ScriptLog.Write("Error: %s", "Nem volt jo a Solarsystem, az aktualisba teszem bele...");

    if (KindCast<cShip>(product.get()))
        CreateGroup(std::move(product), c, *owner, system, form);
    else if (auto* entity = KindCast<cSpaceEntity>(product.get()))
    {
        product.release();
        SetUpSpaceEntity(*entity, c, *owner, system);
    }
    else
        product.release();

    if (statement)
    {
        ScriptRunLog.Write("ID:  %s", c.m_ID);
        ScriptRunLog.Write("CreateEntity Lehetseges? Sikerult? Hurraaaaaaaaaaaaaaaaa!");
    }
    else
        ScriptRunLog.Write("CreateEntity Lehetseges? Sikerult?");
    return true;
}

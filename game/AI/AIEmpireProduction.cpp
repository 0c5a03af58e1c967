#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/RndSelect.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Pod.h"
#include "game/Settings/GameParameters.h"

namespace
{
constexpr int RANDOM_CHANNEL_EMPIRE = 20;

/// A planet's queue holds at most this many items.
constexpr int QUEUE_LENGTH = 4;
/// Income below this share of the expenses is short.
constexpr double SHORT_INCOME_SHARE = 0.9;
constexpr float SHORT_MONEY_POPULATION = 400;
constexpr float SHORT_MONEY_TREASURY = 900;

// Treasury limits and tax steps of the planet settings.
constexpr float TREASURY_KEEP = 50;
constexpr float TREASURY_RICH = 2500;
constexpr float TREASURY_COMFORTABLE = 900;
constexpr int TAX_STEP = 10;
/// A rich treasury lowers every tax above this; a comfortable one raises none above the second and lowers none to
/// the third, and a poor one raises none beyond the fourth.
constexpr int RICH_TAX_FLOOR = 9;
constexpr int COMFORTABLE_TAX_CEILING = 60;
constexpr int COMFORTABLE_TAX_FLOOR = 19;
constexpr int POOR_TAX_CEILING = 80;
/// Expenses beyond the income by this factor are a deficit that a comfortable treasury taxes against.
constexpr float DEFICIT_FACTOR = 1.2f;
/// Only a planet of this many people pays more when the treasury needs it.
constexpr float TAXPAYING_POPULATION = 400;
constexpr float MORALE_CHEAT_BONUS = 50;
constexpr int DIFFICULTY_EASY_REPLACE_BELOW = 48;

const char* const SHORT_MONEY_INVENTION = "soc_bas06";

int Difficulty()
{
    return cGameDataHolder::Get().m_Difficulty;
}

CString Name(const cInvention& invention)
{
    return AILog.IsEnabled() ? Translate(invention.m_Name.View()) : invention.m_Name;
}

int QueueLength(const cPlanet& planet)
{
    return planet.GetProduction() ? planet.GetProduction()->GetItemCount() : QUEUE_LENGTH;
}

/// The ships of a full group of the group's first ship's type.
int FullSize(const cGroup& group)
{
    int size = group.GetFirstShip()->Type().m_MaxGroupSize;
    if (group.m_ClassSize == 1)
        size = FloatToInt(static_cast<float>(size) + group.GetModifier(MODIFIER_FORMATION_TRAINING));
    return size;
}
} // namespace

void cAIEmpire::AppendProduction(cPlanet& planet, int number, cGroup* targetGroup, cInvention& invention)
{
    cProduction& production = *planet.GetProduction();
    production.AddProduction(production.GetItemCount(),
                             tProductPtr<cProductionItem>(new cProductionItem(number, targetGroup, &invention, 0)));
}

float cAIEmpire::ExpectedIncome() const
{
    const std::vector<float>& money = m_OwnerEmpire->m_MoneyCategoryArray;
    const auto category = [&](int index) {
        return static_cast<size_t>(index) < money.size() ? money[static_cast<size_t>(index)] : 0.0f;
    };
    return category(MONEY_PLANET_TAXES) + category(MONEY_OTHER) + category(MONEY_SHIP_EARNINGS);
}

std::vector<bool> cAIEmpire::FindColonisableSystems(size_t systems, float& expenses) const
{
    // With a coloniser at hand or in the making nothing counts as colonisable, and the queues cost nothing.
    std::vector<bool> colonisable(systems, false);
    const cEmpire& owner = *m_OwnerEmpire;
    for (size_t system = systems; system-- > 0 && !m_ColonyShip;)
    {
        std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(static_cast<int>(system));
        for (auto planet = planets.rbegin(); planet != planets.rend(); ++planet)
        {
            if ((*planet)->GetOwner() == cEmpire::GetOwnerlessEmpire() && (*planet)->CanColonise(owner))
                colonisable[system] = true;
            const cProduction* production = (*planet)->GetProduction();
            if ((*planet)->GetOwner() != &owner || !production)
                continue;
            for (int i = 0; i < production->GetItemCount(); ++i)
                if (const cInvention* invention = production->GetItem(i)->m_Invention)
                    expenses += invention->m_UpkeepCost;
        }
    }
    return colonisable;
}

void cAIEmpire::ReadSystemFlags(int systemID, const std::vector<bool>& colonisable)
{
    m_Mining = false;
    for (const cMineableAsteroid& asteroid : AllProducts<cMineableAsteroid>())
        if (asteroid.IsAlive() && asteroid.GetSolarSystemID() == systemID && !asteroid.m_Occupied &&
            asteroid.m_Capacity > 0)
            m_Mining = true;
    m_Colonyze = colonisable[static_cast<size_t>(systemID)];
    if (m_Colonyze || m_Mode == MODE_GUARD)
        return;
    // A colonisable system one jump away counts too.
    for (const cJumpNode& node : AllProducts<cJumpNode>())
    {
        const cJumpNode* other = node.GetOtherNode();
        const int target = other ? other->GetSolarSystemID() : -1;
        if (node.IsAlive() && node.IsUsable() && node.GetSolarSystemID() == systemID && target >= 0 &&
            static_cast<size_t>(target) < colonisable.size() && colonisable[static_cast<size_t>(target)])
            m_Colonyze = true;
    }
}

void cAIEmpire::SetPlanetTax(cPlanet& planet, float expenses, float income)
{
    const float money = m_OwnerEmpire->m_Money;
    if (money - TREASURY_KEEP > TREASURY_RICH)
    {
        m_ForceProduction = true;
        if (planet.m_Tax > RICH_TAX_FLOOR)
            planet.AddTax(-TAX_STEP);
    }
    else if (money - TREASURY_KEEP > TREASURY_COMFORTABLE)
    {
        m_ForceProduction = true;
        if (expenses >= income)
        {
            if (planet.m_Population > TAXPAYING_POPULATION && planet.m_Tax <= COMFORTABLE_TAX_CEILING &&
                income * DEFICIT_FACTOR < expenses)
                planet.AddTax(TAX_STEP);
        }
        else if (expenses <= income * DEFICIT_FACTOR && planet.m_Tax > COMFORTABLE_TAX_FLOOR)
            planet.AddTax(-TAX_STEP);
    }
    else if ((expenses >= income || money < TREASURY_KEEP) && planet.m_Population >= TAXPAYING_POPULATION &&
             planet.m_Tax < POOR_TAX_CEILING)
        planet.AddTax(TAX_STEP);
}

void cAIEmpire::PlanetSettings()
{
    PROFILE_SCOPE("AI", "Empire_PlanetSettings");
    cEmpire& owner = *m_OwnerEmpire;
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    m_OwnPlanetNr = 0;
    const float income = ExpectedIncome();
    float expenses = owner.m_NeededUpkeepHero + owner.m_NeededUpkeepPlanet + owner.m_NeededUpkeepShip;
    m_Researching = owner.GetResearch() && owner.GetResearch()->m_CurrentInvention;
    m_Colonyze = false;
    const size_t systems = world->m_SolarSystems.size();
    const std::vector<bool> colonisable = FindColonisableSystems(systems, expenses);
    expenses += owner.m_NeededProductionMoney + owner.m_NeededResearchMoney;
    m_Wrecking = false;
    for (const cWreckage& wreck : AllProducts<cWreckage>())
        if (wreck.IsAlive())
        {
            m_Wrecking = true;
            break;
        }
    for (const cPlanet& planet : AllProducts<cPlanet>())
        m_OwnPlanetNr += planet.IsAlive() && planet.GetOwner() == &owner ? 1 : 0;

    // The flags that the production choice reads are those of the system whose planets choose.
    for (size_t system = systems; system-- > 0;)
    {
        const int systemID = static_cast<int>(system);
        ReadSystemFlags(systemID, colonisable);
        cPlanet* chosen = nullptr;
        m_ForceProduction = false;
        std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(systemID);
        for (auto entry = planets.rbegin(); entry != planets.rend(); ++entry)
        {
            cPlanet& planet = **entry;
            if (planet.GetOwner() != &owner)
                continue;
            if (m_MoraleCheat)
                planet.AddMorale(MORALE_CHEAT_BONUS, MORALE_BY_FAVOUR);
            if (planet.m_DisableAIControl)
                continue;
            SetPlanetTax(planet, expenses, income);
            planet.m_CapacitySliderWanted = m_Researching ? 80.0f : 100.0f;
            const bool now = Difficulty() != 0 && (planet.IsInBattle() || QueueLength(planet) == 0 || m_Colonyze);
            if (now)
                ProductionSettings(planet, expenses, income);
            else if (!chosen || Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < DIFFICULTY_EASY_REPLACE_BELOW)
                chosen = &planet;
        }
        if (chosen)
            ProductionSettings(*chosen, expenses, income);
    }
    m_MoraleCheat = false;
}

void cAIEmpire::ProductionSettings(cPlanet& planet, float expenses, float income)
{
    PROFILE_SCOPE("AI", "Empire_ProductionSettings");
    cEmpire& owner = *m_OwnerEmpire;
    cProduction* production = planet.GetProduction();
    if (!production)
        return;
    owner.BuildProductionList();
    const float refillRadius = planet.GetRadius() + cGameParameters::Get().ProductionRefillDistance;

    for (int i = production->GetItemCount() - 1; i >= 0; --i)
        if (const cInvention* invention = production->GetItem(i)->m_Invention;
            invention && invention->IsPlanetCampaign())
            production->RemoveItem(i);

    const bool shortOfMoney = income < expenses * SHORT_INCOME_SHARE && planet.m_Population >= SHORT_MONEY_POPULATION &&
                              owner.m_Money < SHORT_MONEY_TREASURY;
    if (shortOfMoney)
    {
        PROFILE_SCOPE("AI", "Empire_Production_NoMoney");
        AILog.Write("Planet: %s Az AI szerint keves a bevetele Needed: %f Income: %f", planet.m_Name, expenses, income);
        if (QueueLength(planet) >= QUEUE_LENGTH)
            return;
        cInvention* economy = FindOwnInvention(SHORT_MONEY_INVENTION);
        if (economy && economy->m_State == INVENTION_RESEARCHED)
        {
            AILog.Write("Planet: %s Keves penz Gyartott: %s", planet.m_Name, Name(*economy));
            AppendProduction(planet, 1, nullptr, *economy);
        }
        return;
    }

    PROFILE_SCOPE("AI", "Empire_Production_Money");
    AILog.Write("Planet: %s Az AI szerint eleg a bevetele Needed: %f Income: %f", planet.m_Name, expenses, income);
    if (planet.IsInBattle())
    {
        // A planet under attack sells a building each time, never one of its weapons.
        const std::vector<tProductPtr<cPod>>& buildings = planet.GetBuildings();
        for (int i = static_cast<int>(buildings.size()) - 1; i >= 0; --i)
            if (!buildings[static_cast<size_t>(i)]->m_PlanetWeapon)
            {
                planet.DestroyBuilding_SP(i);
                break;
            }
    }
    if (QueueLength(planet) >= QUEUE_LENGTH)
        return;
    if (planet.IsInBattle())
    {
        int ships = 1;
        cInvention* chosen = ChooseInBattle(planet, ships);
        QueueChoice(planet, chosen, ships);
        return;
    }
    RefillGroups(planet, expenses, refillRadius * refillRadius);
    if (QueueLength(planet) > 0)
        return;
    ChooseNewProduction(planet, expenses, income);
}

void cAIEmpire::RefillGroups(cPlanet& planet, float& expenses, float refillRadiusSq)
{
    cEmpire& owner = *m_OwnerEmpire;
    std::vector<cGroup*> groups = cAIManager::Get().GetGroupsOfEmpire(owner);
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry)
    {
        cGroup& group = **entry;
        if (!group.GetFirstShip() || group.GetSolarSystemID() != planet.GetSolarSystemID())
            continue;
        const int fullSize = FullSize(group);
        cAIGroup* ai = group.GetAI();
        cInvention* invention = group.GetFirstShip()->m_Invention;
        if (group.GetShipCount() >= fullSize || !ai || group.m_DisableAIControl || ai->m_InStoryAIMode ||
            !ai->m_Refill || !invention || !invention->IsShipProducible())
            continue;
        const bool near = (group.GetPosition() - planet.GetPosition()).LengthSq() < refillRadiusSq;
        // A refill that the treasury cannot pay neither stops the group nor calls it home: it would stand there,
        // taken from its fleet's work, for as long as the money stays short.
        const bool affordable = expenses + invention->m_FullProductionCost < owner.m_Money;
        const auto orderRefill = [&](const char* line) {
            // The cost counts towards the expenses even when the order is then dropped.
            expenses += invention->m_FullProductionCost;
            if (!affordable)
                return;
            group.GetController().ExecuteCommand(cGroupController::STOP);
            AILog.Write(line, planet.m_Name, Name(*invention));
            AppendProduction(planet, fullSize - group.GetShipCount(), &group, *invention);
        };
        if (ai->m_Mode == AI_MODE_REFILL && near && !group.m_ProductionTarget)
        {
            orderRefill("Planet: %s Refill Gyartott: %s");
            if (!affordable)
                ResumeFromRefill(group);
            if (QueueLength(planet) >= QUEUE_LENGTH)
                return;
            continue;
        }
        auto* fleet = KindCast<cAIFleet>(ai->m_Fleet);
        if (group.GetController().m_CommandMode == cGroupController::ATTACK || ai->m_Mode == AI_MODE_REFILL ||
            group.m_ProductionTarget || !fleet)
            continue;
        if (near)
        {
            if (affordable)
            {
                ai->SetOrigMode(ai->m_Mode);
                ai->SetMode(AI_MODE_REFILL);
                ai->m_RefillPlanet = &planet;
            }
            orderRefill("Planet: %s Refill 2 Gyartott: %s");
            if (QueueLength(planet) >= QUEUE_LENGTH)
                return;
        }
        else if (affordable && !group.m_Stranded && ai->m_Mode != AI_MODE_GUARD_ENTITY)
        {
            ai->SetOrigMode(ai->m_Mode);
            ai->SetMode(AI_MODE_REFILL);
            ai->m_RefillPlanet = &planet;
            AILog.Write("Planet: %s Refill 3 Gyartott: %s", planet.m_Name, Name(*invention));
            group.GetController().ExecutePosCommand(cGroupController::MOVE, planet.GetPosition());
            fleet->m_InMoveToGuardPos = true;
        }
    }
}

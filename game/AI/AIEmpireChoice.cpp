#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/RndSelect.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/GameDataHolder.h"

namespace
{
constexpr int RANDOM_CHANNEL_EMPIRE = 20;
constexpr double SHORT_INCOME_SHARE = 0.9;
/// Free inhabitants that a ship needs unless the planet is full.
constexpr int SHIP_CREW_POPULATION = 400;
constexpr int LIGHT_BATTLE_CLASS_SIZE_BELOW = 3;
/// Draws of Random(channel, 0, 100) below this queue one ship in battle instead of two.
constexpr int ONE_SHIP_IN_BATTLE_BELOW = 40;
constexpr int LOW_MORALE = 20;
constexpr int TAX_STEP = 10;
constexpr float TERRAFORM_POPULATION = 2000;
constexpr float SMALL_POPULATION = 500;
constexpr float UNDERPOPULATED_SHARE = 0.7f;

int Difficulty()
{
    return cGameDataHolder::Get().m_Difficulty;
}

CString Name(const cInvention& invention)
{
    return AILog.IsEnabled() ? Translate(invention.m_Name.View()) : invention.m_Name;
}

bool IsShipCategory(const cInvention& invention)
{
    return invention.m_ProductionCategory == 1 || invention.m_ProductionCategory == 2;
}

/// What the income must exceed for the suggestion to pass the upkeep test.
float Needed(float expenses, const cInvention& invention)
{
    return (expenses + invention.m_UpkeepCost) * static_cast<float>(SHORT_INCOME_SHARE);
}

bool IsQueueEmpty(const cPlanet& planet)
{
    return planet.GetProduction() && planet.GetProduction()->GetItemCount() == 0;
}
} // namespace

bool cAIEmpire::IsSuggestionRejected(const cPlanet& planet, const cAISuggestion& entry, bool done, float expenses,
                                     float income) const
{
    const cInvention& invention = *entry.m_Invention;
    const int available = IsShipCategory(invention) ? FloatToInt(planet.m_Population) : planet.GetTaxablePopulation();
    const bool full = entry.m_AllowWhenFull && planet.m_Population + 1 > planet.m_MaxPopulation;
    const bool rejected = !invention.IsResearched() || done ||
                          (entry.m_MaxCount != -1 && invention.m_ProductedGroups >= entry.m_MaxCount) ||
                          entry.m_MinDifficulty > Difficulty() || (entry.m_Order > available && !full) ||
                          (income <= Needed(expenses, invention) && !m_ForceProduction && !entry.m_AllowWhenShort);
    if (!rejected)
        return false;
    AILog.Write("Planet: %s Empire %s Szerintem nem gyarthatna mert vagy nem kifejlesztett vagy nincs elég "
                "adofizeto: %i MinValue: %i Groupnr %i/%i Invention: %s Lista merete: %i",
                planet.m_StringID, m_OwnerEmpire->m_StringID, planet.GetTaxablePopulation(), entry.m_Order,
                invention.m_ProductedGroups, entry.m_MaxCount, Name(invention),
                static_cast<int>(m_ProduceSuggestions.size()));
    if (!invention.IsResearched())
        AILog.Write("Nem Completed");
    if (entry.m_MinDifficulty > Difficulty())
        AILog.Write("Ezen a nehezsegi szinten nem gyarthato");
    if (!entry.m_AllowWhenShort)
        AILog.Write("Van upkeep ellenorzes");
    return true;
}

void cAIEmpire::MakeRoomForColoniser(const cPlanet& planet, const cInvention& invention, float expenses, float income)
{
    const cBaseShip* type = invention.GetShipBase();
    if (m_ColonyShip || !m_Colonyze || !IsShipCategory(invention) || !type || !type->m_Colonization)
        return;
    AILog.Write("Planet: %s Empire %s Colony Ship ellenorzés 01 (%s) Base alapjan, needed: %f Income: %f",
                planet.m_StringID, m_OwnerEmpire->m_StringID, Name(invention), Needed(expenses, invention), income);
    const int kind = type->m_FastSelectionGroup;
    if (kind >= 0 && kind < GROUP_COUNT_KINDS &&
        m_OwnerEmpire->m_MaxSpecial2GroupNr == m_GroupCounts[static_cast<size_t>(kind)])
        ScrapGroupOfKind(kind);
}

bool cAIEmpire::ChooseSpecialShip(const cPlanet& planet, cInvention& invention, cInvention*& chosen)
{
    const cBaseShip& type = *invention.GetShipBase();
    struct cKind
    {
        bool m_Matches;
        bool m_Wanted;
        const char* m_Refused;
    };
    const cKind kinds[] = {
        {IsMerchantType(type.GetTypeName()), m_OwnPlanetNr > 1,
         "Planet: %s Empire %s Kereskedo jonne de nincs csak 1 bolygom (%s)"},
        {type.m_MineBase, m_Mining, "Planet: %s Empire %s Miningbase jonne de nem tudok banyaszni (%s)"},
        {type.m_Colonization, m_Colonyze, "Planet: %s Empire %s Kolonizalo jonne de nincs bolygo (%s)"},
        {type.m_WreckageBase, m_Wrecking, "Planet: %s Empire %s Wreckrecycler jonne de nincs csak roncs (%s)"},
        {IsDiplomatType(type.GetTypeName()), m_OwnPlanetNr > 1,
         "Planet: %s Empire %s Kereskedo jonne de nincs csak 1 bolygom (%s)"},
    };
    bool special = false;
    for (const cKind& kind : kinds)
    {
        if (!kind.m_Matches)
            continue;
        special = true;
        if (kind.m_Wanted)
            chosen = &invention;
        AILog.Write(kind.m_Wanted ? "Planet: %s Empire %s Spec hajot valasztottam (%s)" : kind.m_Refused,
                    planet.m_StringID, m_OwnerEmpire->m_StringID, Name(invention));
    }
    return special;
}

void cAIEmpire::OfferShip(const cPlanet& planet, const cAISuggestion& entry, float expenses, float income,
                          cRndSelect& select, cInvention*& chosen)
{
    cInvention& invention = *entry.m_Invention;
    const CString& empire = m_OwnerEmpire->m_StringID;
    if (planet.m_Population != planet.m_MaxPopulation && planet.GetTaxablePopulation() < SHIP_CREW_POPULATION)
        return;
    bool special = false;
    if (invention.IsShipProducible() && invention.GetShipBase())
    {
        AILog.Write("Planet: %s Empire %s Szerintem gyarthatna Spec hajot (%s) Base alapjan, most jon az upkeep teszt "
                    "Needed: %f Income: %f",
                    planet.m_StringID, empire, Name(invention), Needed(expenses, invention), income);
        special = ChooseSpecialShip(planet, invention, chosen);
    }
    AILog.Write("Planet: %s Empire %s Szerintem gyarthatna, most jon a Lista teszt Needed: %f Income: %f Invention: %s "
                "Lista merete: %i",
                planet.m_StringID, empire, Needed(expenses, invention), income, Name(invention),
                static_cast<int>(m_ProduceSuggestions.size()));
    AILog.Write("Planet: %s Empire %s Szerintem gyarthatna a Lista alapjan, most jon a Lakossag teszt Needed: %i "
                "Population: %f",
                planet.m_StringID, empire, entry.m_Order, planet.m_Population);
    if (special || !select.Offer(entry.m_Priority))
        return;
    AILog.Write(chosen ? "Planet: %s Empire %s Random miatt valtas (%s)" : "Planet: %s Empire %s Valasztott hajo (%s)",
                planet.m_StringID, empire, Name(invention));
    chosen = &invention;
}

void cAIEmpire::ChooseNewProduction(cPlanet& planet, float expenses, float income)
{
    cRndSelect select(RANDOM_CHANNEL_EMPIRE);
    cInvention* chosen = nullptr;
    bool done = false;
    const int count = static_cast<int>(m_ProduceSuggestions.size());
    for (int i = 0; i < count && !done; ++i)
    {
        const cAISuggestion& entry = m_ProduceSuggestions[static_cast<size_t>(i)];
        const bool newTier = i > 0 && entry.m_Order != m_ProduceSuggestions[static_cast<size_t>(i - 1)].m_Order;
        if (newTier && chosen)
        {
            done = true;
            AILog.Write("Planet: %s Empire %s Force Cancel mert van kivalasztott es kategoria valtas jon",
                        planet.m_StringID, m_OwnerEmpire->m_StringID);
        }
        // A record whose invention did not come back with a saved game offers nothing, but it still begins its tier.
        cInvention* invention = entry.m_Invention;
        if (!invention)
            continue;
        if (IsSuggestionRejected(planet, entry, done, expenses, income))
            continue;
        if (newTier)
        {
            select.Reset();
            AILog.Write("Planet: %s Empire %s Lakossaglimit valtas %i", planet.m_StringID, m_OwnerEmpire->m_StringID,
                        entry.m_Order);
        }
        MakeRoomForColoniser(planet, *invention, expenses, income);
        if (invention->IsPlanetCampaign() || invention->IsProductionBlockedAt(planet, -1))
            continue;
        if (IsShipCategory(*invention))
            OfferShip(planet, entry, expenses, income, select, chosen);
        else if (invention->m_ProductionCategory == 3 && select.Offer(entry.m_Priority))
        {
            AILog.Write(chosen ? "Planet: %s Empire %s Random miatt valtas (%s)"
                               : "Planet: %s Empire %s Valasztott epulet (%s)",
                        planet.m_StringID, m_OwnerEmpire->m_StringID, Name(*invention));
            chosen = invention;
        }
    }
    QueueChoice(planet, chosen, 1);
}

cInvention* cAIEmpire::ChooseInBattle(cPlanet& planet, int& ships)
{
    if (planet.m_Tax > 9 && planet.m_Morale < LOW_MORALE)
        planet.AddTax(-TAX_STEP);
    cRndSelect select(RANDOM_CHANNEL_EMPIRE);
    cInvention* chosen = nullptr;
    for (const cAISuggestion& entry : m_ProduceSuggestions)
    {
        cInvention* invention = entry.m_Invention;
        const cBaseShip* type = invention ? invention->GetShipBase() : nullptr;
        if (!type || !IsShipCategory(*invention) || type->m_VarekShip ||
            type->m_ClassSize >= LIGHT_BATTLE_CLASS_SIZE_BELOW || !invention->CanBeBuiltAt(planet) ||
            entry.m_MinDifficulty > Difficulty() || !select.Offer(entry.m_Priority))
            continue;
        // Only the light combat ships are worth it when the planet is under fire.
        if (invention->m_StringID.Contains("orvette"))
        {
            chosen = invention;
            AILog.Write("Planet: %s Empire %s Tamadas alatt %s hajot valasztottam", planet.m_StringID,
                        m_OwnerEmpire->m_StringID, Name(*invention));
        }
        else if (invention->m_StringID.Contains("ighter"))
            chosen = invention;
    }
    cProduction& production = *planet.GetProduction();
    ships = Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < ONE_SHIP_IN_BATTLE_BELOW ? 1 : 2;
    for (int i = production.GetItemCount() - 1; i >= 0; --i)
    {
        const cInvention* queued = production.GetItem(i)->m_Invention;
        if (!queued || queued->IsPlanetCampaign() || !IsShipCategory(*queued))
            production.RemoveItem(i);
    }
    return chosen;
}

void cAIEmpire::QueueChoice(cPlanet& planet, cInvention* chosen, int ships)
{
    const bool inBattle = planet.IsInBattle();
    int number = ships;
    const cBaseShip* type = chosen ? chosen->GetShipBase() : nullptr;
    if (type)
    {
        if (!inBattle)
        {
            number = type->m_MaxGroupSize;
            if (type->m_ClassSize == 1)
                number =
                    FloatToInt(static_cast<float>(number) + m_OwnerEmpire->GetModifier(MODIFIER_FORMATION_TRAINING));
        }
        if (type->m_ClassSize == m_FighterFleetSize)
            m_ProduceFighterFleet = true;
    }
    if (chosen && !chosen->IsProductionBlockedAt(planet, -1))
    {
        if (chosen->m_ProductionCategory == 3)
            number = 1;
        AILog.Write("Planet: %s 01 Gyartott %s", planet.m_Name, Name(*chosen));
        AppendProduction(planet, number, nullptr, *chosen);
        if (type)
        {
            if (IsMerchantType(type->GetTypeName()))
                m_MerchantShip = true;
            else if (type->m_MineBase)
                m_MiningShip = true;
            else if (type->m_Colonization)
                m_ColonyShip = true;
            else if (type->m_WreckageBase)
                m_WreckRecycler = true;
            else if (IsDiplomatType(type->GetTypeName()))
                m_DiplomatShip = true;
        }
    }
    if (IsQueueEmpty(planet))
        QueueFallback(planet);
}

void cAIEmpire::QueueFallback(cPlanet& planet)
{
    const auto researched = [&](const char* stringID) -> cInvention* {
        cInvention* invention = FindOwnInvention(stringID);
        return invention && invention->m_State == INVENTION_RESEARCHED ? invention : nullptr;
    };
    const auto hasOwnForce = [&] {
        std::vector<cGroup*> groups = cAIManager::Get().GetListedGroupsOfSystem(planet.GetSolarSystemID());
        for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        {
            const cShip* first = (*group)->GetFirstShip();
            if ((*group)->GetOwner() == m_OwnerEmpire &&
                ((*group)->m_AttackCapable || (first && first->IsKindOf<cSpy>())))
                return true;
        }
        return false;
    };
    cInvention* fallback = nullptr;
    if (planet.CanStartTerraforming() &&
        (planet.m_Population > TERRAFORM_POPULATION || planet.m_Population == planet.m_MaxPopulation))
        fallback = researched("code_terraformer");
    if (!fallback &&
        (planet.m_Population < planet.m_MaxPopulation * UNDERPOPULATED_SHARE || planet.m_Population < SMALL_POPULATION))
        fallback = researched("Soc_bas07");
    if (!fallback && hasOwnForce())
        fallback = researched("Soc_bas08");
    if (!fallback)
        fallback = researched(planet.m_MaxPopulation > planet.m_Population ? "Soc_bas07" : "Soc_adv08");
    if (!fallback)
        return;
    AILog.Write("Planet: %s 02 Gyartott: %s", planet.m_Name, Name(*fallback));
    AppendProduction(planet, 1, nullptr, *fallback);
}

void cAIEmpire::ScrapGroupOfKind(int fastSelectionGroup)
{
    std::vector<cGroup*> groups = cAIManager::Get().GetGroupsOfEmpire(*m_OwnerEmpire);
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry)
    {
        cGroup& group = **entry;
        if (group.m_FastSelectionGroup != fastSelectionGroup || group.m_Invulnerable || group.m_JumpNodeInhibitor)
            continue;
        ScrapGroup(group, "AddMoney --- cAIEmpire::ProductionSettings 3");
        return;
    }
}

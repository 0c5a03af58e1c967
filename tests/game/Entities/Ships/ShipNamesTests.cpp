#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/ShipNames.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/// One word for each list, named after it.
void WriteNameLists()
{
    std::string lists;
    for (const char* type : {"QuellanShipNames", "MorvithShipNames", "Spyshipname", "Fightername", "Corvettename"})
        lists += std::string("[") + type + "] { type = \"" + type + "\" chance = 100 name = \"" + type + "\" }\n";
    Testing::WriteFile("inf/NameGenerator.inf", lists);
}
} // namespace

TEST(ShipNames, TheRaceWithListsOfItsOwnNamesEveryShipAndOtherRacesNameThemByKind)
{
    Testing::cGroupStage stage;
    WriteNameLists();
    stage.MakeColony({5000, 0, 0}); // gives the empires a race
    cRace& race = *stage.Red().GetRace();
    struct sCase
    {
        const char* m_RaceID;
        const char* m_RaceName;
        const char* m_Type;
        const char* m_List;
    };
    // Shipped races name no race, so the identifier decides.
    const sCase cases[] = {
        {"quellan", "", "Cruiser", "QuellanShipNames"},
        {"morvith", "", "Spy", "MorvithShipNames"},
        {"human", "Morvith", "Fighter", "MorvithShipNames"},
        {"human", "", "Spy", "Spyshipname"},
        {"human", "", "Fighter", "Fightername"},
        {"human", "", "Cruiser", "Corvettename"},
    };
    for (const sCase& test : cases)
    {
        race.SetStringID(test.m_RaceID);
        race.m_Name = test.m_RaceName;
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, test.m_Type);
        EXPECT_EQ(GenerateShipName("start", group, *group.GetFirstShip()), test.m_List)
            << test.m_RaceID << " " << test.m_Type;
    }
}

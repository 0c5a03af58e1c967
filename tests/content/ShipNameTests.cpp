#include "COMMON/GameEngine/NameGenerator.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// A large map's empires field dozens of squads of one kind each. The starter names are long enough lists that, drawn
// again up to ten times while a living squad bears the name, as a new squad's name is, sixty squads of any kind and
// of each race with lists of its own bear sixty names: no two squads of the player are called alike, and a computer
// player's squads do not take the player's names.
TEST(StarterShipNames, SixtySquadsOfOneKindBearSixtyNames)
{
    Testing::CopyContent();
    constexpr int SQUADS = 60;
    constexpr int ATTEMPTS = 10;
    for (const char* type : {"Fightername", "Corvettename", "Cruisername", "Battleshipname", "Merchantname", "ColPop",
                             "Othershipname", "Spyshipname", "QuellanShipNames", "MorvithShipNames"})
    {
        std::set<std::string> borne;
        int repeats = 0;
        for (int squad = 0; squad < SQUADS; ++squad)
        {
            std::string name;
            for (int attempt = 0; attempt < ATTEMPTS; ++attempt)
            {
                name = cNameGenerator::Get().GenerateName(type).Str();
                if (!borne.contains(name))
                    break;
            }
            repeats += borne.insert(name).second ? 0 : 1;
        }
        EXPECT_EQ(repeats, 0) << type;
    }
}

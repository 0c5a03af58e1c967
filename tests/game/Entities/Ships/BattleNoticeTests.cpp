#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/GameUI.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// The notices of attacks that reach the player, each with the name that it gives.
struct cNoticeLog : cNullGameUI
{
    cNoticeLog() { SetGameUI(this); }
    ~cNoticeLog() override { SetGameUI(nullptr); }
    void ShowPrefixedMessage(const CString& messageId, const std::vector<CString>& arguments) override
    {
        m_Shown.push_back((messageId + " " + arguments.front()).Str());
    }
    void ShowMessage(const CString& messageId, const std::vector<CString>& arguments) override
    {
        m_Shown.push_back((messageId + " " + arguments.front()).Str());
    }
    std::vector<std::string> m_Shown;
};
} // namespace

// An enemy that fires on a colony and on the squad that guards it makes one battle of the system: its first hit is
// told, whichever it strikes, and the other is not, until the system has been quiet for the battle's time. A battle
// in another solar system is told apart.
TEST(BattleNotice, OneAttackOnAColonyAndItsGuardsIsToldOnce)
{
    struct cCase
    {
        bool m_ColonyFirst;
        int m_GuardsSystem;
        std::vector<std::string> m_Shown;
    };
    const cCase cases[] = {
        {true, 0, {"Colony_Att Haven"}},
        {false, 0, {"OF_Shipattack Guard"}},
        {false, 1, {"OF_Shipattack Guard", "Colony_Att Haven"}},
    };
    for (const cCase& c : cases)
    {
        Testing::cGroupStage stage;
        cNoticeLog log;
        cPlanet& colony = stage.MakeColony({3000, 0, 0});
        colony.SetOwner(&stage.Red());
        colony.m_Name = "Haven";
        cGroup& guards = stage.MakeGroup(stage.Red(), {2500, 0, 0}, 2);
        guards.m_Name = "Guard";
        guards.m_Gender = false;
        guards.SetSolarSystemID(c.m_GuardsSystem);
        if (c.m_ColonyFirst)
            colony.ColonyAttack();
        guards.NotifyShipAttack();
        if (!c.m_ColonyFirst)
            colony.ColonyAttack();
        EXPECT_EQ(log.m_Shown, c.m_Shown) << c.m_ColonyFirst << " " << c.m_GuardsSystem;
    }
}

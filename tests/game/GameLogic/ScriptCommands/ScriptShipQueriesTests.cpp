#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/ScriptCommands/ScriptEntityQueries.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
/// Red, Blue and Green with their relations, and groups of corvettes that a test makes.
class ShipQueries : public testing::Test
{
protected:
    ShipQueries()
    {
        Testing::cShipStage::WriteType("Corvette", Testing::cShipStage::ShipType(2));
        for (cEmpire* empire : {&m_Stage.Red(), &m_Stage.Blue(), &m_Stage.Green()})
            empire->SetStringID(empire->GetName());
    }

    cScriptEvaluator& Evaluator() { return m_Stage.World().GetMainScript()->GetEvaluator(); }
    float Number(const std::string& expression) { return Evaluator().EvalNumber(expression); }
    bool Bool(const std::string& expression) { return Evaluator().EvalBool(expression); }
    std::string Text(const std::string& expression) { return Evaluator().EvalString(expression).Str(); }

    cGroup& Fleet(const CString& id, cEmpire& owner, int ships)
    {
        cGroup& group = m_Stage.MakeFleet("Corvette", owner, ships);
        group.SetStringID(id);
        return group;
    }

    Testing::cShipStage m_Stage;
};

constexpr float QUARTER = std::numbers::pi_v<float> / 2;

/// A turn of the ship, the direction its x axis then has, and the heading and pitch that the queries give.
struct cOrientationCase
{
    const char* m_Name;
    tVec3<float> m_Axis;
    float m_Angle;
    tVec3<float> m_XAxis;
    float m_Rot;
    float m_Pitch;
};

const cOrientationCase ORIENTATIONS[] = {
    {"+X", {0, 0, 1}, 0, {1, 0, 0}, 0, 0},
    {"+Y", {0, 0, 1}, -QUARTER, {0, 1, 0}, -90, 0},
    {"-Y", {0, 0, 1}, QUARTER, {0, -1, 0}, 90, 0},
    {"-X", {0, 0, 1}, 2 * QUARTER, {-1, 0, 0}, -180, 0},
    {"30 degrees up", {0, 1, 0}, QUARTER / 3, {0.866025F, 0, 0.5F}, 0, 30},
};
} // namespace

TEST_F(ShipQueries, HeadingAndPitchFollowTheFirstShipsXAxis)
{
    cGroup& group = Fleet("lancers", m_Stage.Red(), 1);
    cShip& ship = *group.GetFirstShip();
    ship.SetStringID("lancer");
    for (const cOrientationCase& turn : ORIENTATIONS)
    {
        ship.SetRotation(QuatFromAxAng(turn.m_Axis, turn.m_Angle));
        const tVec3<float> xAxis = ship.GetModel()->GetWorldMatrix().Row(0);
        ASSERT_LT((xAxis - turn.m_XAxis).Length(), 1e-4F) << turn.m_Name;
        for (const char* name : {"\"lancers\"", "\"LANCER\""})
        {
            EXPECT_NEAR(Number(std::string("GETROTENTITY(") + name + ")"), turn.m_Rot, 1e-3F) << turn.m_Name;
            EXPECT_NEAR(Number(std::string("GETPITCHENTITY(") + name + ")"), turn.m_Pitch, 1e-3F) << turn.m_Name;
        }
    }

    // An axis straight up, which no turn's rounding leaves, has no heading and by the rule no pitch either.
    EXPECT_EQ(cScriptGetRotEntity::AnswerOf({0, 0, 1}), 0);
    EXPECT_EQ(cScriptGetPitchEntity::PitchOf({0, 0, -1}), 0);
}

TEST_F(ShipQueries, AGroupWithoutShipsHasNoHeadingAndNoTopSpeed)
{
    Fleet("empty", m_Stage.Red(), 0);
    for (const char* query : {"GETROTENTITY(\"empty\")", "GETPITCHENTITY(\"empty\")"})
    {
        const float answer = Number(query);
        EXPECT_FALSE(std::isnan(answer)) << query;
        EXPECT_EQ(answer, 0) << query;
    }
    EXPECT_EQ(Number("GETSHIPSPEED(\"empty\", TRUE)"), -1);
    EXPECT_EQ(Number("GETSHIPSPEED(\"empty\", FALSE)"), 0);
}

TEST_F(ShipQueries, RelationsAreTheFirstEmpiresOwnEntry)
{
    // Blue's entry towards an empire beyond its array is neutral.
    m_Stage.Blue().m_EmpireRelationArray.resize(2);
    const std::pair<const char*, const char*> cases[] = {
        {"GETEMPIRERELATION(\"red\", \"Blue\")", "WAR"},       {"GETEMPIRERELATION(\"Red\", \"Green\")", "ALLIANCE"},
        {"GETEMPIRERELATION(\"Green\", \"Blue\")", "NEUTRAL"}, {"GETEMPIRERELATION(\"Blue\", \"Green\")", "NEUTRAL"},
        {"GETEMPIRERELATION(\"Red\", \"RED\")", ""},
    };
    for (const auto& [query, answer] : cases)
        EXPECT_EQ(Text(query), answer) << query;
}

TEST_F(ShipQueries, SquadsCountOnlyActiveGroupsOfTheEmpireAndProductionKindsCountAgainstTheirLimits)
{
    Fleet("a", m_Stage.Red(), 2).m_FastSelectionGroup = 1;
    Fleet("b", m_Stage.Red(), 1).m_FastSelectionGroup = 1;
    cGroup& target = Fleet("c", m_Stage.Red(), 1);
    target.m_ProductionTarget = true;
    target.m_FastSelectionGroup = 3;
    Fleet("d", m_Stage.Blue(), 1);
    EXPECT_EQ(Number("GETSQUADNUMBER(\"RED\")"), 2);

    cEmpire& red = m_Stage.Red();
    red.m_MaxShipGroupNr = 2;
    red.m_MaxSpyGroupNr = 1;
    red.m_MaxSpecialGroupNr = 0;
    red.m_MaxSpecial2GroupNr = 0;
    // Kind 2 counts spies (fast selection group 3): the production target is alive, so it counts.
    const std::pair<const char*, bool> cases[] = {
        {"ISPRODUCTABLE(1, \"Red\")", false},   {"ISPRODUCTABLE(2, \"Red\")", false},
        {"ISPRODUCTABLE(2.9, \"Red\")", false}, {"ISPRODUCTABLE(3, \"Red\")", false},
        {"ISPRODUCTABLE(4, \"Red\")", false},   {"ISPRODUCTABLE(0, \"Red\")", false},
        {"ISPRODUCTABLE(5, \"Red\")", false},   {"ISPRODUCTABLE(-1, \"Red\")", false},
    };
    for (const auto& [query, answer] : cases)
        EXPECT_EQ(Bool(query), answer) << query;
    red.m_MaxSpyGroupNr = 2;
    EXPECT_TRUE(Bool("ISPRODUCTABLE(2, \"Red\")"));
    EXPECT_TRUE(Bool("ISPRODUCTABLE(0, \"Red\")"));
    EXPECT_FALSE(Bool("ISPRODUCTABLE(3, \"Red\")"));
    EXPECT_FALSE(Bool("ISPRODUCTABLE(5, \"Red\")"));
}

#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using testing::ElementsAre;

/// Notes the system message lines.
class cSystemLines : public cNullGameUI
{
public:
    void AddSystemMessage(const CString& text, uint32_t argb, const CString&) override
    {
        m_Lines.push_back(text);
        m_Colours.push_back(argb);
    }

    std::vector<CString> m_Lines;
    std::vector<uint32_t> m_Colours;
};

class LoadLogAndLose : public testing::Test
{
protected:
    LoadLogAndLose()
    {
        SetGameUI(&m_UI);
        Testing::cShipStage::WriteType("Corvette", Testing::cShipStage::ShipType(2));
        for (cEmpire* empire : {&m_Stage.Red(), &m_Stage.Blue(), &m_Stage.Green()})
            empire->SetStringID(empire->GetName());
    }
    ~LoadLogAndLose() override { SetGameUI(nullptr); }

    CScript& Script() { return *m_Stage.World().GetMainScript(); }
    cScriptEvaluator& Evaluator() { return Script().GetEvaluator(); }

    void Statement(const char* command, std::initializer_list<const char*> pairs)
    {
        cScriptParameters parameters;
        for (const char* text : pairs)
            parameters.Add(CString(text));
        Script().GetRegistry().Find(command).Execute(parameters);
    }

    static void Save(const char* name, cScriptValue value)
    {
        cGameDataHolder::cScriptVariable record;
        record.m_Name = name;
        record.m_Value = std::move(value);
        cGameDataHolder::Get().m_SavedVariables.push_back(record);
    }

    const cScriptValue* Variable(const char* name) const
    {
        return m_Stage.World().GetMainScript()->GetEvaluator().GetVariables().Find(name);
    }

    cSystemLines m_UI;
    Testing::cShipStage m_Stage;
};
} // namespace

TEST_F(LoadLogAndLose, SavedVariablesComeBackAsTheyWereSavedAndNeverRun)
{
    Save("$s", cScriptValue(R"(a" + GENERATENAME("Fightername", 0) + ")"));
    Save("%x", cScriptValue(2.5F));
    Save("!v", cScriptValue(tVec3<float>{1, 2, 3}));
    Save("^b", cScriptValue(false));
    Save("plain", cScriptValue(7.0F));
    const int32_t names = RandomGetState(22);

    cLogCapture runLog(ScriptRunLog);
    for (const char* name : {"\"$s\"", "\" %X\"", "\"!v\"", "\"^B\"", "\"plain\"", "\"%never\""})
        Statement("LOADVARIABLE", {"Variable", name});
    Evaluator().Exec(R"(LOADVARIABLE("^b"))");

    ASSERT_TRUE(Variable("$s") && Variable("%x") && Variable("!v") && Variable("^b"));
    EXPECT_EQ(Variable("$s")->GetString(), R"(a" + GENERATENAME("Fightername", 0) + ")");
    EXPECT_EQ(RandomGetState(22), names);
    EXPECT_EQ(Variable("%x")->GetNumber(), 2.5F);
    EXPECT_EQ(Variable("%x")->GetString(), "2.500000");
    EXPECT_EQ(Variable("!v")->GetVector(), (tVec3<float>{1, 2, 3}));
    EXPECT_EQ(Variable("^b")->GetType(), eValueKind::Bool);
    EXPECT_FALSE(Variable("^b")->GetBool());
    EXPECT_EQ(Variable("plain"), nullptr);
    EXPECT_EQ(Variable("%never"), nullptr);
    EXPECT_THAT(runLog.GetLines(),
                ElementsAre(R"(LoadVariable: $s = "a" + GENERATENAME("Fightername", 0) + "")",
                            "LoadVariable: %x = 2.500000", "LoadVariable: !v = [1.000000,2.000000,3.000000]",
                            "LoadVariable: ^b = false", "LoadVariable: "));
}

TEST_F(LoadLogAndLose, TheLogReplacesItsFirstMarkerAndReadsNoFormat)
{
    cLogCapture runLog(ScriptRunLog);
    Statement("LOG", {"messageid", "\"50%d %s\"", "param0", "\"x\""});
    Statement("LOG", {"MessageID", "\"50%d %s\""});
    Evaluator().Exec(R"(LOG("%s and %s, 100%", "%s%%"))");

    EXPECT_THAT(m_UI.m_Lines, ElementsAre("50%d x", "50%d %s", "%s%% and %s, 100%"));
    EXPECT_THAT(m_UI.m_Colours, ElementsAre(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_THAT(runLog.GetLines(),
                ElementsAre("Debug message jon", "50%d x", "Debug message jon", "50%d %s", "%s%% and %s, 100%"));
}

TEST_F(LoadLogAndLose, AComputerEmpireLosesItsShipsAndTheLevelGoesOnThePlayersEndsIt)
{
    m_Stage.MakeFleet("Corvette", m_Stage.Blue(), 3);
    m_Stage.MakeFleet("Corvette", m_Stage.Red(), 2);
    m_Stage.Blue().GetStatistics().m_Winner = true;
    const auto ships = [](const cEmpire& empire) {
        int count = 0;
        for (const cShip& ship : AllProducts<cShip>())
            count += ship.GetOwner() == &empire ? 1 : 0;
        return count;
    };

    Statement("LOSE", {"empireid", "\"blue\""});
    EXPECT_EQ(ships(m_Stage.Blue()), 0);
    EXPECT_EQ(ships(m_Stage.Red()), 2);
    EXPECT_FALSE(m_Stage.Blue().GetStatistics().m_Winner);
    EXPECT_TRUE(m_UI.GetResults().empty());

    // The function form touches no empire: its second argument is read by nothing.
    Evaluator().Exec(R"(LOSE("", "Red"))");
    EXPECT_EQ(ships(m_Stage.Red()), 2);
    EXPECT_TRUE(m_UI.GetResults().empty()) << "an empty message leaves the level without the mission-end screen";

    Statement("LOSE", {"empireid", "\"nobody\""});
    EXPECT_EQ(ships(m_Stage.Red()), 2);
    Statement("LOSE", {"empireid", "\"red\""});
    EXPECT_EQ(ships(m_Stage.Red()), 0);
    ASSERT_EQ(m_UI.GetResults().size(), 1u);
    EXPECT_EQ(m_UI.GetResults()[0].m_Kind, GAME_RESULT_SINGLE_DEFEAT);
}

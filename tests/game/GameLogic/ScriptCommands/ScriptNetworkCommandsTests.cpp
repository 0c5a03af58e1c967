#include "COMMON/Factory/Factory.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
constexpr int SCRIPT_CHANNEL = 13;
constexpr int32_t SEED = 4321;

/// One network game of two players, Red's and Blue's, whose machines the test plays by turns: Red's group "wing"
/// and Blue's "raiders" in the solar system "Vasal".
class NetworkCommands : public testing::Test
{
protected:
    NetworkCommands()
    {
        Testing::WriteAdvisorMessages({"ING_1", "ING_5"});
        SetGameUI(&m_UI);
        for (cEmpire* empire : {&m_Stage.Red(), &m_Stage.Blue(), &m_Stage.Green()})
            empire->SetStringID(empire->GetName());
        m_Stage.Red().SetEmpireState(EMPIRE_STATE_HUMAN);
        m_Stage.Blue().SetEmpireState(EMPIRE_STATE_HUMAN);
        Testing::WriteFile("game_inf/bases/SolarSystem.inf", "[SolarSystem]\n{\n    ClassID = 15\n}\n");
        Testing::WriteFile("game_inf/bases/Camera.inf",
                           Testing::ReadFile(Testing::SourceDirectory() / "content/game_inf/bases/camera.inf"));
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetStringID("Vasal");
        system->m_SolarSystemID = 0;
        m_Stage.World().m_SolarSystems.push_back(system);
        m_Stage.WriteType("Scout", Testing::cShipStage::ShipType(1));
        m_Wing = &m_Stage.MakeFleet("Scout", m_Stage.Red(), 2, {0, 0, 0});
        m_Wing->SetStringID("wing");
        m_Raiders = &m_Stage.MakeFleet("Scout", m_Stage.Blue(), 2, {3000, 0, 0});
        m_Raiders->SetStringID("raiders");
        cGame::Get().m_SinglePlayer = 0;
        cMessages::Get().m_PlayerCount = [] { return 2; };
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) {
            if (const auto* removal = dynamic_cast<const cRemoveMessageInMulti*>(&message))
                m_Sent.push_back(removal->m_Message);
        };
    }
    ~NetworkCommands() override
    {
        cMPApi::Get().m_SendObserver = nullptr;
        cGame::Get().m_SinglePlayer = 1;
        SetGameUI(nullptr);
    }

    void PlayAs(cEmpire& empire) { m_Stage.World().SetOwnEmpire(&empire); }

    void Statement(const char* command, std::initializer_list<const char*> pairs)
    {
        cScriptParameters parameters;
        for (const char* text : pairs)
            parameters.Add(CString(text));
        m_Stage.World().GetMainScript()->GetRegistry().Find(command).Execute(parameters);
    }

    bool IsInBuffer(const char* identifier) { return cMessages::Get().IsMessageInBuffer(identifier); }

    /// What the statements below may leave different between the machines.
    std::string SharedState()
    {
        std::string state = std::to_string(RandomGetState(SCRIPT_CHANNEL));
        for (const cGroup* group : {m_Wing, m_Raiders})
        {
            state += ' ';
            for (const uint8_t visible : group->m_VisibleArray)
                state += std::to_string(visible);
            state += group->m_Freezed ? 'F' : '-';
            for (const cShip* ship : group->GetMembers())
                state += ship->m_Freezed ? 'f' : '-';
        }
        return state;
    }

    cNullGameUI m_UI;
    Testing::cShipStage m_Stage;
    cGroup* m_Wing = nullptr;
    cGroup* m_Raiders = nullptr;
    std::vector<CString> m_Sent;
};

TEST_F(NetworkCommands, StatementsWithoutAnEmpireOrASystemLeaveBothMachinesAlike)
{
    std::vector<std::string> states;
    for (cEmpire* player : {&m_Stage.Red(), &m_Stage.Blue()})
    {
        PlayAs(*player);
        RandomSeedChannel(SCRIPT_CHANNEL, SEED);
        cLogCapture log(ScriptLog);
        Statement("MESSAGE", {"messageid", "\"ING_1\"", "empireid", "\"Red\"", "param0", "STR(RANDOM(1, 1000))"});
        Statement("SETVISIBLEOFF", {"entityid", "\"raiders\""});
        Statement("SETWORLDOFF", {"distance", "100"});
        states.push_back(SharedState());
        EXPECT_THAT(log.GetText(), HasSubstr("first solar system, vasal"));
        Statement("SETWORLDON", {});
        Statement("SETVISIBLEON", {"entityid", "\"raiders\""});
        EXPECT_EQ(m_Raiders->m_VisibleArray[m_Stage.Red().m_EmpireID], 1);
    }
    EXPECT_NE(states[0].substr(0, states[0].find(' ')), std::to_string(SEED));
    EXPECT_EQ(states[0], states[1]);
    // Neither player's empire sees the raiders while the statement holds, whoever's machine it ran on.
    EXPECT_THAT(states[0], HasSubstr(" 00"));
}

TEST_F(NetworkCommands, AMessageForOnePlayerLeavesTheBufferOnBothOnceItIsClosed)
{
    // Blue's machine records it and counts its own removal at once, also where the messages are switched off.
    for (const bool shown : {true, false})
    {
        cMessages::Get().Reset();
        m_Sent.clear();
        PlayAs(m_Stage.Blue());
        cGameParameters::Get().ShowMessages = shown;
        Statement("MESSAGE", {"messageid", "\"ING_1\"", "empireid", "\"red\""});
        cGameParameters::Get().ShowMessages = true;
        EXPECT_EQ(m_Sent, std::vector<CString>{"ING_1"});
        EXPECT_TRUE(IsInBuffer("ING_1"));
        cMessages::Get().OnRemoveMessageInMulti("ING_1"); // Red's, once its player closes it
        EXPECT_FALSE(IsInBuffer("ING_1"));
    }

    // Red's machine shows it; Blue's removal arrives first, and the closing ends it.
    cMessages::Get().Reset();
    m_Sent.clear();
    PlayAs(m_Stage.Red());
    Statement("MESSAGE", {"messageid", "\"ING_1\"", "empireid", "\"Red\"", "param0", "\"Solace\""});
    cMessages::Get().OnRemoveMessageInMulti("ING_1");
    EXPECT_TRUE(IsInBuffer("ING_1"));
    ASSERT_NE(cMessages::Get().ChooseCurrent(), nullptr);
    EXPECT_THAT(cMessages::Get().ChooseCurrent()->m_Text.Str(), testing::StartsWith("ING_1 Solace"));
    cMessages::Get().CloseMessage();
    EXPECT_EQ(m_Sent, std::vector<CString>{"ING_1"});
    EXPECT_FALSE(IsInBuffer("ING_1"));
}

TEST_F(NetworkCommands, WhatAScriptGetsWrongIsToldInTheScriptLogAndStopsNoMachine)
{
    cLogCapture log(ScriptLog);
    cLogCapture warnings(WarningLog);
    Statement("MESSAGE", {"messageid", "\"NO_SUCH_MESSAGE\""});
    Statement("MESSAGE", {"messageid", "\"\""});
    Statement("STARTSPYING",
              {"entityid", "\"wing\"", "action", "\"no such mission\"", "targetentityid", "\"raiders\""});
    EXPECT_THAT(warnings.GetLines(), IsEmpty());
    EXPECT_EQ(m_UI.GetLastMessageBoxText(), "");
    EXPECT_THAT(log.GetText(), HasSubstr("NO_SUCH_MESSAGE"));
    EXPECT_THAT(log.GetText(), HasSubstr("no such mission"));

    // Alone, the player is shown the box.
    cGame::Get().m_SinglePlayer = 1;
    Statement("STARTSPYING", {"entityid", "\"wing\"", "action", "\"no such mission\""});
    EXPECT_EQ(m_UI.GetLastMessageBoxText(), "Hibas SPY Akcio!");
}
} // namespace

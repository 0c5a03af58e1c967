#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/GameMessages.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

namespace
{
constexpr int NAME_CHANNEL = 22;
constexpr int32_t SEED = 1234;

/// Red's player and Blue's, the machines of one network game of two, by turns: the test says whose machine this is.
/// Red has a hero to offer, Tarvo.
class MessageCommands : public testing::Test
{
protected:
    MessageCommands()
    {
        Testing::WriteAdvisorMessages({"ING_12", "ING_5"});
        SetGameUI(&m_UI);
        for (cEmpire* empire : {&m_Stage.Red(), &m_Stage.Blue(), &m_Stage.Green()})
            empire->SetStringID(empire->GetName());
        m_Hero = tProductPtr<cHero>(new cHero);
        m_Hero->AssignNewID();
        m_Hero->SetStringID("Tarvo");
        m_Hero->SetOwner(&m_Stage.Red());
    }
    ~MessageCommands() override
    {
        cMPApi::Get().m_SendObserver = nullptr;
        cGame::Get().m_SinglePlayer = 1;
        SetGameUI(nullptr);
    }

    void PlayAs(cEmpire& empire) { m_Stage.World().SetOwnEmpire(&empire); }

    /// A network game of two players; the removals that this machine sends are used here and kept for the other.
    void JoinNetworkGame()
    {
        cGame::Get().m_SinglePlayer = 0;
        cMessages::Get().m_PlayerCount = [] { return 2; };
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) {
            if (const auto* removal = dynamic_cast<const cRemoveMessageInMulti*>(&message))
                m_Sent.push_back(removal->m_Message);
        };
    }

    void Statement(const char* command, std::initializer_list<const char*> pairs)
    {
        cScriptParameters parameters;
        for (const char* text : pairs)
            parameters.Add(CString(text));
        m_Stage.World().GetMainScript()->GetRegistry().Find(command).Execute(parameters);
    }

    bool IsInBuffer(const char* identifier)
    {
        return m_Stage.World().GetMainScript()->GetEvaluator().EvalBool(std::string("ISMESSAGEINPUFFER(\"") +
                                                                        identifier + "\")");
    }

    static void Receive(const std::vector<CString>& removals)
    {
        for (const CString& identifier : removals)
            cMessages::Get().OnRemoveMessageInMulti(identifier);
    }

    static void SaveAndLoadMessages()
    {
        cByteWriter writer;
        cMessages::Get().Save(writer);
        const std::vector<std::byte> bytes = writer.TakeBytes();
        cMessages::Get().Reset();
        cByteReader reader(bytes, "saved game");
        cMessages::Get().Load(reader, cMessages::LOG_SAVED_FROM_VERSION);
    }

    /// This machine's player deals with the message in the window.
    static void CloseShownMessage()
    {
        ASSERT_NE(cMessages::Get().ChooseCurrent(), nullptr);
        cMessages::Get().CloseMessage();
    }

    cNullGameUI m_UI;
    Testing::cShipStage m_Stage;
    tProductPtr<cHero> m_Hero;
    std::vector<CString> m_Sent;
};

/// The two message statements, each for Red's player, with a name drawn in a later parameter.
const std::vector<std::pair<const char*, std::vector<const char*>>> FOR_RED = {
    {"GENERALMESSAGE", {"messageid", "\"ING_5\"", "empireid", "\"Red\"", "param0", "GENERATENAME(\"Fightername\", 0)"}},
    {"HEROMESSAGE",
     {"messageid", "\"ING_12\"", "empireid", "\"Red\"", "heroid", "\"Tarvo\"", "param1",
      "GENERATENAME(\"Fightername\", 0) + GENERATENAME(\"Fightername\", 2)"}},
};
} // namespace

TEST_F(MessageCommands, EveryMachineEvaluatesEveryPairWhoeverTheMessageIsFor)
{
    for (const auto& [command, pairs] : FOR_RED)
    {
        std::vector<int32_t> states;
        for (cEmpire* player : {&m_Stage.Red(), &m_Stage.Blue()})
        {
            PlayAs(*player);
            RandomSeedChannel(NAME_CHANNEL, SEED);
            cScriptParameters parameters;
            for (const char* text : pairs)
                parameters.Add(CString(text));
            m_Stage.World().GetMainScript()->GetRegistry().Find(command).Execute(parameters);
            states.push_back(RandomGetState(NAME_CHANNEL));
        }
        EXPECT_NE(states[0], SEED) << command;
        EXPECT_EQ(states[0], states[1]) << command;
    }
    // Red's machine showed each once; Blue's neither.
    EXPECT_EQ(m_UI.GetScriptMessages().size(), 1u);
    EXPECT_EQ(cMessages::Get().GetNormalQueue().size(), 1u);
}

TEST_F(MessageCommands, AHeroOfferLeavesTheBufferOnBothMachinesOnceBothHaveDealtWithIt)
{
    JoinNetworkGame();
    const std::initializer_list<const char*> offer = {"messageid", "\"ING_12\"", "heroid",
                                                      "\"tarvo\"", "empireid",   "\"Red\""};

    // Blue's machine, and then a Red machine whose player turned the messages off: neither shows the offer, each
    // records it and sends its removal at once.
    std::vector<std::vector<CString>> otherRemovals;
    for (const bool ownIsRed : {false, true})
    {
        cMessages::Get().Reset();
        m_Sent.clear();
        PlayAs(ownIsRed ? m_Stage.Red() : m_Stage.Blue());
        cGameParameters::Get().ShowMessages = !ownIsRed;
        Statement("HEROMESSAGE", offer);
        cGameParameters::Get().ShowMessages = true;
        EXPECT_TRUE(IsInBuffer("ing_12"));
        SaveAndLoadMessages();
        EXPECT_TRUE(IsInBuffer("ING_12"));
        EXPECT_EQ(m_Sent, std::vector<CString>{"ING_12"});
        otherRemovals.push_back(m_Sent);
        Receive({"ING_12"}); // the shown machine's, when its player closes the offer
        EXPECT_FALSE(IsInBuffer("ING_12"));
    }

    // Red's machine shows the offer; the other's removal came long before its player answers.
    cMessages::Get().Reset();
    m_Sent.clear();
    PlayAs(m_Stage.Red());
    Statement("HEROMESSAGE", offer);
    Receive(otherRemovals[0]);
    SaveAndLoadMessages();
    EXPECT_TRUE(IsInBuffer("ING_12"));
    CloseShownMessage();
    EXPECT_EQ(m_Sent, std::vector<CString>{"ING_12"});
    EXPECT_FALSE(IsInBuffer("ING_12"));
}

/// Red's machine and Blue's, in lock step on a simulated network that carries the game's own messages. The
/// process holds one message buffer: each machine's is saved aside and loaded again while that machine acts or
/// executes its frames, so that every turn also passes the buffer through a save and a load.
class TwoMachineMessages : public MessageCommands
{
protected:
    TwoMachineMessages()
    {
        for (const auto& player : m_Game.m_Players)
            RegisterGameMessages(player->m_Api.GetCatalogue());
        m_Game.Gather();
        m_Game.Start();
        cGame::Get().m_SinglePlayer = 0;
        cMessages::Get().m_PlayerCount = [] { return 2; };
        // Without a session of its own the program's front uses a message at once, here: what it sends goes on
        // to the other machine through this one's seat in the game.
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) {
            if (const auto* removal = dynamic_cast<const cRemoveMessageInMulti*>(&message))
            {
                cTestPlayer& other = m_Game[1 - m_Acting];
                m_Game[m_Acting].m_Api.Send(MakeRef<cRemoveMessageInMulti>(removal->m_Message),
                                            static_cast<Network::cClientNumber>(other.m_Api.GetClientState()));
            }
        };
        for (size_t machine = 0; machine < 2; ++machine)
            On(machine, [] {});
    }

    /// Machine 0 is Red's, 1 Blue's.
    void On(size_t machine, const std::function<void()>& action)
    {
        m_Acting = machine;
        PlayAs(machine == 0 ? m_Stage.Red() : m_Stage.Blue());
        cMessages::Get().Reset();
        if (!m_Buffers[machine].empty())
        {
            cByteReader reader(m_Buffers[machine], "saved game");
            cMessages::Get().Load(reader, cMessages::LOG_SAVED_FROM_VERSION);
        }
        action();
        cByteWriter writer;
        cMessages::Get().Save(writer);
        m_Buffers[machine] = writer.TakeBytes();
    }

    void Run(Network::cTicks duration)
    {
        for (Network::cTicks passed = 0; passed < duration; passed += cSimulatedGame::LOOP_PERIOD)
        {
            m_Game.m_Network.Run(cSimulatedGame::LOOP_PERIOD);
            for (size_t machine = 0; machine < 2; ++machine)
                On(machine, [&] { m_Game[machine].Refresh(); });
        }
    }

    std::array<bool, 2> AreInBuffer(const char* identifier)
    {
        std::array<bool, 2> answers{};
        for (size_t machine = 0; machine < 2; ++machine)
            On(machine, [&] { answers[machine] = IsInBuffer(identifier); });
        return answers;
    }

    cSimulatedGame m_Game{2};
    std::array<std::vector<std::byte>, 2> m_Buffers;
    size_t m_Acting = 0;
};

TEST_F(TwoMachineMessages, AHeroOfferClosedOnItsEmpiresMachineLeavesTheBufferOnBoth)
{
    const std::initializer_list<const char*> offer = {"messageid", "\"ING_12\"", "heroid",
                                                      "\"tarvo\"", "empireid",   "\"Red\""};
    for (const bool blueShowsMessages : {true, false})
    {
        SCOPED_TRACE(blueShowsMessages);
        On(0, [&] { Statement("HEROMESSAGE", offer); });
        On(1, [&] {
            cGameParameters::Get().ShowMessages = blueShowsMessages;
            Statement("HEROMESSAGE", offer);
            cGameParameters::Get().ShowMessages = true;
        });
        Run(1000);
        // Blue's removal has reached Red's machine, whose player has not answered yet.
        EXPECT_EQ(AreInBuffer("ING_12"), (std::array{true, true}));

        On(0, [] { CloseShownMessage(); });
        EXPECT_EQ(AreInBuffer("ING_12"), (std::array{false, true}));
        Run(1000);
        EXPECT_EQ(AreInBuffer("ING_12"), (std::array{false, false}));
        EXPECT_TRUE(m_Game.IsInStep());
    }
}

TEST_F(MessageCommands, TheHeroStatementTracesAndRefusesWhatItMayNotOffer)
{
    Statement("HEROMESSAGE", {"messageid", "\"ING_12\"", "heroid", "\"tarvo\"", "param3", "\"-* Elhagyhato *-\""});
    ASSERT_EQ(cMessages::Get().GetNormalQueue().size(), 1u);
    EXPECT_EQ(cMessages::Get().GetNormalQueue()[0]->GetEntity(), m_Hero.get());

    // A second hero that names nobody leaves none; an empire without forces of its own offers none.
    Statement("HEROMESSAGE", {"messageid", "\"ING_12\"", "heroid", "\"tarvo\"", "heroid", "\"nobody\""});
    m_Stage.Red().m_NoOwnForces = true;
    Statement("HEROMESSAGE", {"messageid", "\"ING_12\"", "heroid", "\"tarvo\""});
    EXPECT_EQ(cMessages::Get().GetNormalQueue().size(), 1u);

    // The function form offers all the same, and takes nine texts.
    m_Stage.World().GetMainScript()->GetEvaluator().Exec(
        R"(HEROMESSAGE("ING_12", "Tarvo", "a", "b", "", "", "", "", "", "", "never"))");
    ASSERT_EQ(cMessages::Get().GetNormalQueue().size(), 2u);
    EXPECT_EQ(cMessages::Get().GetNormalQueue()[1]->m_Text, "ING_12 a b");
}

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Network/MPApi.h"
#include "game/Entities/Empire/Race.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"

#include <gmock/gmock.h>

namespace
{
class Messages : public testing::Test
{
protected:
    Messages() { Testing::WriteAdvisorMessages({"ING_5", "ING_7", "ING_8", "OF_MESSAGE"}); }

    /// The identifiers in the order in which the window would show them, closing each.
    std::vector<CString> ShowAll()
    {
        std::vector<CString> shown;
        while (const cMessageEntry* entry = m_Messages.ChooseCurrent())
        {
            shown.push_back(entry->m_Definition->m_Identifier);
            m_Messages.CloseMessage();
        }
        return shown;
    }

    std::vector<std::byte> Saved() const
    {
        cByteWriter writer;
        m_Messages.Save(writer);
        return writer.TakeBytes();
    }

    cMessages& m_Messages = cMessages::Get();
};
} // namespace

TEST_F(Messages, ArgumentsTakeTheirMarkersPlaces)
{
    const std::vector<CString> arguments = {"150", "^1", ""};
    const std::pair<const char*, const char*> cases[] = {
        {"Got ^0 of ^1.", "Got 150 of ^1."},
        {"^^0", "^150"},
        {"50^% ends in ^", "50^% ends in ^"},
        {"^a^2!", "^a!"},
        {"^9", ""},
    };
    for (const auto& [text, filled] : cases)
        EXPECT_EQ(cMessages::FillArguments(text, arguments), filled) << text;
}

TEST_F(Messages, DefinitionsReadTheirFlagsAsTheFileSpellsThem)
{
    Testing::WriteIndexedFile("game_inf/messages/messages.inf", R"(
        [Offer] { Text = "Hero" Model = "" Type = "Hero_Offer" Voice = "a.mp2" Voice_English = "b.mp2", "c.mp2" }
        [Other] { Text = "x" Model = "" Type = "hero_offer" Urgent = 2 MouthMove = 0.5 AutoHide = -1 Voice = "d.mp2" }
        [Late] { Text = "y" Model = "head.bmod" Urgent = 1 MaxTime = 2.5 }
        [Huge] { Text = "z" Model = "" Urgent = 99999999999 MouthMove = -99999999999 AutoHide = 99999999999 }
        [offer] { Text = "second" Model = "" })");
    cLanguageServer::Get().Load("English");
    m_Messages.LoadDefinitions();

    const cMessageDef* offer = m_Messages.FindDefinition("oFFer");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->m_Text, "Hero");
    EXPECT_EQ(offer->m_Kind, cMessageDef::KIND_HERO_OFFER);
    EXPECT_EQ(offer->m_Voices, (std::vector<CString>{"b.mp2", "c.mp2"}));
    EXPECT_EQ(offer->m_MaxTime, -1);

    const cMessageDef* other = m_Messages.FindDefinition("OTHER");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Kind, cMessageDef::KIND_MESSAGE);
    EXPECT_FALSE(other->m_Urgent);
    EXPECT_FALSE(other->m_MouthMove);
    EXPECT_TRUE(other->m_AutoHide);
    EXPECT_EQ(other->m_Voices, std::vector<CString>{"d.mp2"});

    const cMessageDef* late = m_Messages.FindDefinition("late");
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->m_Urgent);
    EXPECT_EQ(late->m_MaxTime, 2.5f);

    // Numbers beyond the integers are read as the nearest of them.
    const cMessageDef* huge = m_Messages.FindDefinition("huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_FALSE(huge->m_Urgent);
    EXPECT_TRUE(huge->m_MouthMove);
    EXPECT_TRUE(huge->m_AutoHide);

    EXPECT_EQ(m_Messages.FindSender("ING_5"), "Adviser");
    EXPECT_EQ(m_Messages.FindSender("IN"), "");
}

TEST_F(Messages, UrgentOnesGoFirstAndCloseFromTheQueueTheyCameFrom)
{
    m_Messages.Add("ING_5", {"first"});
    m_Messages.Add("ING_7", {"second"});
    ASSERT_NE(m_Messages.ChooseCurrent(), nullptr);
    EXPECT_EQ(m_Messages.GetCurrent()->m_Text, "ING_5 first ");

    // Queued normally, then urgently: the urgent request does not pull the shown one forward, and closing the
    // normal entry later leaves nothing behind.
    m_Messages.Add("ING_5", {"again"}, nullptr, true);
    EXPECT_EQ(ShowAll(), (std::vector<CString>{"ING_5", "ING_5", "ING_7"}));
    EXPECT_TRUE(m_Messages.GetNormalQueue().empty());
    EXPECT_TRUE(m_Messages.GetUrgentQueue().empty());

    m_Messages.Add("ING_5", {});
    EXPECT_EQ(m_Messages.GetUrgentQueue().size(), 1u) << "once urgent, for good";
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ing_5"));
    EXPECT_FALSE(m_Messages.IsMessageInBuffer("ING_7"));
}

TEST_F(Messages, ANetworkGamesBufferRecordsWhatThisMachineDoesNotShow)
{
    // The scripts of every machine ask the buffer alike, so a machine whose player turned the messages off records
    // the requests all the same; it only shows none of them.
    cGame::Get().m_SinglePlayer = 0;
    m_Messages.m_PlayerCount = [] { return 2; };
    cGameParameters::Get().ShowMessages = false;
    m_Messages.Add("ING_5", {});
    EXPECT_TRUE(m_Messages.GetNormalQueue().empty());
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_5"));

    cGameParameters::Get().ShowMessages = true;
    m_Messages.Add("ING_7", {});
    EXPECT_EQ(m_Messages.GetNormalQueue().size(), 1u);
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_7"));

    // Alone, a machine with the switch off keeps nothing.
    cGame::Get().m_SinglePlayer = 1;
    cGameParameters::Get().ShowMessages = false;
    m_Messages.Add("ING_8", {});
    EXPECT_FALSE(m_Messages.IsMessageInBuffer("ING_8"));
}

TEST_F(Messages, AnUnknownIdentifierIsRefusedWithAWarning)
{
    const cLogCapture warnings(WarningLog);
    m_Messages.Add("NO_SUCH", {});
    m_Messages.Add("", {});
    EXPECT_EQ(m_Messages.ChooseCurrent(), nullptr);
    // The file is named as this system writes paths, so that the modder can open it from the words.
    EXPECT_THAT(warnings.GetLines(),
                testing::Contains("There is no advisor message NO_SUCH in game_inf/messages/messages.inf"));
}

TEST_F(Messages, AnEmptySectionIsTwentyTwoBytesAndQueuesComeBackFromASave)
{
    EXPECT_EQ(Saved().size(), 22u);

    RegisterGameProductClasses();
    auto hero = tProductPtr<cRace>(new cRace);
    hero->AssignNewID();
    auto gone = tProductPtr<cRace>(new cRace);
    gone->AssignNewID();
    m_Messages.Add("ING_8", {"Ada"}, hero.get());
    m_Messages.Add("ING_7", {"Bo"}, gone.get(), true);
    m_Messages.m_Objectives = {"B_1"};
    m_Messages.m_LogText = "log";
    // The offer outlives the hero: answering or saving it later reads nothing of the dead.
    gone.reset();
    EXPECT_EQ(m_Messages.GetUrgentQueue()[0]->GetEntity(), nullptr);

    const std::vector<std::byte> bytes = Saved();
    m_Messages.Reset();
    m_Messages.m_Objectives.clear();
    cByteReader reader(bytes, "saved game");
    m_Messages.Load(reader, cMessages::LOG_SAVED_FROM_VERSION);

    ASSERT_EQ(m_Messages.GetNormalQueue().size(), 1u);
    EXPECT_EQ(m_Messages.GetNormalQueue()[0]->GetEntity(), hero.get());
    EXPECT_EQ(m_Messages.GetNormalQueue()[0]->m_Text, "ING_8 Ada ");
    ASSERT_EQ(m_Messages.GetUrgentQueue().size(), 1u);
    EXPECT_EQ(m_Messages.GetUrgentQueue()[0]->m_EntityID, -1);
    EXPECT_EQ(m_Messages.m_Objectives, std::vector<CString>{"B_1"});
    EXPECT_EQ(m_Messages.m_LogText, "log");
    EXPECT_EQ(ShowAll(), (std::vector<CString>{"ING_7", "ING_8"}));
}

TEST_F(Messages, ASectionThatClaimsMoreThanItHoldsIsRefused)
{
    cByteWriter writer;
    writer.Write<uint32_t>(1'000'000);
    const std::vector<std::byte> bytes = writer.TakeBytes();
    cByteReader reader(bytes, "saved game");
    EXPECT_THROW(m_Messages.Load(reader, cMessages::LOG_SAVED_FROM_VERSION), cException);
    EXPECT_TRUE(m_Messages.GetNormalQueue().empty());
}

TEST_F(Messages, TheWorldsAnimationHoldsOrdinaryMessagesAndDropsItsOwn)
{
    RegisterGameProductClasses();
    tProductPtr<cWorld> world(new cWorld);
    world->m_AnimMode = true;
    m_Messages.Add("ING_5", {});
    m_Messages.Add("ING_7", {}, nullptr, true);
    m_Messages.Add("ING_8", {}, nullptr, true);
    ASSERT_NE(m_Messages.ChooseCurrent(), nullptr);
    EXPECT_EQ(m_Messages.GetCurrent()->m_Definition->m_Identifier, "ING_7");

    world->m_AnimMode = false;
    m_Messages.OnAnimModeEnd();
    EXPECT_EQ(ShowAll(), std::vector<CString>{"ING_5"});
}

namespace
{
/// One machine of a network game of two players; the removals that it sends are used here at once, as its own, and
/// kept for the other machine.
class NetworkMessages : public Messages
{
protected:
    NetworkMessages()
    {
        cGame::Get().m_SinglePlayer = 0;
        m_Messages.m_PlayerCount = [] { return 2; };
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) {
            if (const auto* removal = dynamic_cast<const cRemoveMessageInMulti*>(&message))
                m_Sent.push_back(removal->m_Message);
        };
    }
    ~NetworkMessages() override
    {
        cMPApi::Get().m_SendObserver = nullptr;
        cGame::Get().m_SinglePlayer = 1;
    }

    /// What the other machine sent reaches this one.
    void Receive(const std::vector<CString>& identifiers)
    {
        for (const CString& identifier : identifiers)
            m_Messages.OnRemoveMessageInMulti(identifier);
    }

    std::vector<CString> m_Sent;
};
} // namespace

TEST_F(NetworkMessages, EveryMachineRecordsAMessageAndEachRemovesItOnce)
{
    // This machine shows ING_5, the other does not (its switch is off): the other's removal comes at once.
    m_Messages.Add("ING_5", {});
    Receive({"ING_5"});
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_5"));
    ASSERT_NE(m_Messages.ChooseCurrent(), nullptr);
    m_Messages.CloseMessage();
    EXPECT_FALSE(m_Messages.IsMessageInBuffer("ING_5"));

    // The other way round: the message is for the other machine's player only.
    m_Sent.clear();
    m_Messages.AddShownElsewhere("ing_7");
    EXPECT_EQ(m_Sent, std::vector<CString>{"ING_7"});
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_7"));
    Receive({"ING_7"});
    EXPECT_FALSE(m_Messages.IsMessageInBuffer("ING_7"));

    // A machine whose switch is off sends its removal as it records.
    m_Sent.clear();
    cGameParameters::Get().ShowMessages = false;
    m_Messages.Add("ING_8", {});
    cGameParameters::Get().ShowMessages = true;
    EXPECT_EQ(m_Sent, std::vector<CString>{"ING_8"});
    Receive({"ING_8"});
    EXPECT_FALSE(m_Messages.IsMessageInBuffer("ING_8"));
}

TEST_F(NetworkMessages, EachRequestHasARecordThatEveryRemovalCountsAgainstUntilOneHasHeardFromEveryPlayer)
{
    // Two requests of one message: one removal counts against both records, the next takes the first of them away
    // and leaves the second with what it had heard, and only a third removal ends the message.
    m_Messages.Add("ING_5", {});
    m_Messages.Add("ing_5", {});
    const auto removals = [this] {
        std::vector<int> counts;
        for (const cMessages::cMultiMessageRecord& record : m_Messages.GetBuffer())
            counts.push_back(record.m_Removals);
        return counts;
    };
    ASSERT_EQ(removals(), (std::vector<int>{0, 0}));
    Receive({"ING_5"});
    EXPECT_EQ(removals(), (std::vector<int>{1, 1}));
    Receive({"Ing_5"});
    EXPECT_EQ(removals(), std::vector<int>{1});
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_5"));
    Receive({"ING_7"});
    EXPECT_EQ(removals(), std::vector<int>{1}) << "a removal of a message without a record changes nothing";
    Receive({"ING_5"});
    EXPECT_TRUE(m_Messages.GetBuffer().empty());
}

TEST_F(NetworkMessages, TheEndOfTheAnimationRemovesWhatItDropsAndTheBufferIsSaved)
{
    RegisterGameProductClasses();
    tProductPtr<cWorld> world(new cWorld);
    world->m_AnimMode = true;
    m_Messages.Add("ING_7", {}, nullptr, true);
    m_Messages.Add("ING_8", {}, nullptr, true);
    m_Messages.OnAnimModeEnd();
    EXPECT_EQ(m_Sent, (std::vector<CString>{"ING_7", "ING_8"}));
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_7"));

    const std::vector<std::byte> bytes = Saved();
    m_Messages.Reset();
    cByteReader reader(bytes, "saved game");
    m_Messages.Load(reader, cMessages::LOG_SAVED_FROM_VERSION);
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_7"));
    Receive({"ING_7"});
    EXPECT_FALSE(m_Messages.IsMessageInBuffer("ING_7"));
    EXPECT_TRUE(m_Messages.IsMessageInBuffer("ING_8"));

    // A section of an older save ends after the log, and leaves the buffer empty.
    std::vector<std::byte> older = bytes;
    older.resize(older.size() - (4 + 2 * (sizeof("ING_7") + 4)));
    cByteReader olderReader(older, "older saved game");
    m_Messages.Load(olderReader, cMessages::LOG_SAVED_FROM_VERSION);
    EXPECT_FALSE(m_Messages.IsMessageInBuffer("ING_8"));
}

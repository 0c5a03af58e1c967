#include "COMMON/Expression/ScriptDebugBlock.h"
#include "COMMON/Platform/Os/Links/LinkServer.h"
#include "COMMON/Platform/Os/Links/SharedMemory.h"
#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "game/Script/ScriptContext.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <gmock/gmock.h>

#include <deque>
#include <optional>
#include <poll.h>
#include <thread>

using namespace ScriptTexts;
using testing::ElementsAre;

namespace
{
/// A debugger on a thread of its own, which notes each message. It holds every break for two messages.
class cFakeDebugger
{
public:
    std::vector<CString> TakeMessages()
    {
        const std::lock_guard lock(m_Mutex);
        return std::exchange(m_Messages, {});
    }

    /// Adds an answer for the next poll, which starts from the root's record.
    void Edit(std::function<void(ScriptDebugBlock&)> edit)
    {
        const std::lock_guard lock(m_Mutex);
        m_Edits.push_back(std::move(edit));
    }

    void SetBreakpoint(uint32_t node, uint32_t scriptOffset = 0)
    {
        Edit([=](ScriptDebugBlock& block) {
            block.scriptId += scriptOffset;
            block.nodeId = node;
            block.breakpoint = 1;
        });
    }

    void Assign(std::string text)
    {
        Edit([=](ScriptDebugBlock& block) {
            block.kind = SCRIPT_DEBUG_ASSIGNMENT;
            block.data[0].Set(text);
        });
    }

    std::atomic<uint32_t> m_QuitsAt = 0; ///< It goes away after the first message of this kind.

private:
    /// How long it waits for a message before it looks whether it should stop.
    static constexpr int STOP_CHECK_MS = 10;

    void Serve(const std::stop_token& stop)
    {
        while (!stop.stop_requested() && !m_HasQuit)
        {
            m_Server->Poll([this](std::string_view bytes) { Handle(Os::cWindowMessage::Decode(bytes)->m_Value); });
            pollfd events{m_Server->GetDescriptor(), POLLIN, 0};
            poll(&events, 1, STOP_CHECK_MS);
        }
        m_Server.reset();
    }

    void Handle(uint32_t message)
    {
        const std::lock_guard lock(m_Mutex);
        const auto memory = Os::cSharedMemory::Open(SCRIPT_DEBUG_MEMORY_NAME, sizeof(ScriptDebugBlock));
        ScriptDebugBlock block;
        memory->Read(block);
        m_HasQuit |= message == m_QuitsAt;
        if (m_HasQuit)
            return;
        if (message == SCRIPT_DEBUG_POLL_EDITS)
        {
            AnswerPoll(block);
            return memory->Write(block);
        }
        if (message == SCRIPT_DEBUG_BREAK && (m_IsHolding = !m_IsHolding))
            return;
        block.breakpoint = 0;
        memory->Write(block);
        m_Messages.push_back(CStringFormat("%u %s", message, Describe(message, block)));
    }

    void AnswerPoll(ScriptDebugBlock& block)
    {
        if (m_Edits.empty())
            block.kind = SCRIPT_DEBUG_NO_MORE_EDITS;
        else
        {
            m_Edits.front()(block);
            m_Edits.pop_front();
        }
    }

    static CString Describe(uint32_t message, const ScriptDebugBlock& block)
    {
        if (message == SCRIPT_DEBUG_VARIABLE)
            return CStringFormat("%s %s %s %i", block.data[0].Get(), block.data[1].Get(), block.data[2].Get(),
                                 block.hasLifeTime);
        if (message == SCRIPT_DEBUG_ADD_NODE)
            return CStringFormat("%i in %i kind %i %s(%s) %i", block.elementId, block.parentId, block.kind,
                                 block.elementText.Get(), block.data[1].Get(), block.lineCount);
        return message == SCRIPT_DEBUG_ALL_ENDED ? CString()
                                                 : CStringFormat("%i %s", block.elementId, block.elementText.Get());
    }

    std::unique_ptr<Os::cLinkServer> m_Server =
        Os::cLinkServer::Listen(Os::WindowLinkName(SCRIPT_DEBUGGER_CLASS, SCRIPT_DEBUGGER_TITLE));
    std::mutex m_Mutex;
    std::vector<CString> m_Messages;
    std::deque<std::function<void(ScriptDebugBlock&)>> m_Edits;
    bool m_IsHolding = false;
    bool m_HasQuit = false;
    std::jthread m_Thread{[this](const std::stop_token& stop) { Serve(stop); }};
};
} // namespace

TEST(DebugLink, DebuggerFollowsAScriptBreaksInItAndEditsIt)
{
    const cLogCapture trace(ScriptRunLog);
    cFakeDebugger debugger;
    cTestWorld world;
    debugger.Assign("$x = \"start\"");
    debugger.SetBreakpoint(3);
    debugger.SetBreakpoint(1, 77);
    debugger.SetBreakpoint(999);
    world.Run(Element("Commands", Condition("TRUE") + Log("$x")));
    EXPECT_THAT(debugger.TakeMessages(),
                ElementsAre("108 0 main.scp", "107 1 in 0 kind 3 () 0", "107 2 in 1 kind 6 TRUE() 0",
                            "107 3 in 1 kind 2 Log($x) 1", "113 0 Script"));

    debugger.Assign("$x = ");
    debugger.Assign("$x = \"edited\"");
    EXPECT_EQ(world.Tick(2), "edited|");
    EXPECT_THAT(trace.GetLines(), testing::Contains("Szintaktikai hiba: $x = "));
    world.Main().Stop();
    EXPECT_THAT(debugger.TakeMessages(), ElementsAre("111 $X start 0 0", "113 3 Log", "109 3 Log", "109 1 ",
                                                     "109 2 TRUE", "109 3 Log", "112 0 Script", "110 "));
}

TEST(DebugLink, ErrorBreakShowsTimersAndTheFailingNode)
{
    cFakeDebugger debugger;
    cTestWorld world;
    world.m_BreaksOnError = true;
    world.Run(StartTimer("t", 5) + Log("$x"));
    debugger.TakeMessages();

    debugger.Assign("$x = \"mended\"");
    EXPECT_EQ(world.Tick(2), "|mended");
    EXPECT_THAT(debugger.TakeMessages(),
                ElementsAre("109 1 StartTimer", "111 t 0.000000 5.000000 1", testing::Truly([](const CString& line) {
                                return line.StartsWith("111 $ERRORTEXT Syntaxerror");
                            }),
                            "113 2 Log", "109 2 Log"));
}

TEST(DebugLink, ADebuggerThatComesWhileScriptsRunIsShownThemAndTheGameGoesOn)
{
    WriteScript("sub.scp", StartTimer("t", 0) + Element("Commands", Condition("GETTIMER('t') = 9") + Say("sub")));
    cTestWorld world;
    world.Run(Say("first") + "<RunScript>sub.scp</RunScript>" + Say("later", 3));
    EXPECT_EQ(world.Tick(), "first later");

    cFakeDebugger debugger;
    EXPECT_EQ(world.Tick(), "later");
    EXPECT_THAT(debugger.TakeMessages(),
                ElementsAre("108 0 main.scp", "107 1 in 0 kind 1 Log(\"first\") 1", "107 2 in 0 kind 1 sub.scp() 0",
                            "107 3 in 0 kind 2 Log(\"later\") 1", "108 0 sub.scp",
                            "107 1 in 0 kind 1 StartTimer(\"t\") 3", "107 2 in 0 kind 3 () 0",
                            "107 3 in 2 kind 6 GETTIMER(\"t\") = 9() 0", "107 4 in 2 kind 2 Log(\"sub\") 1"));
    EXPECT_EQ(world.Tick(), "later");
    EXPECT_THAT(debugger.TakeMessages(), testing::Contains("109 3 Log"));
}

TEST(DebugLink, ADebuggerOpenedAgainWhileScriptsRunIsShownThemAgain)
{
    cTestWorld world;
    world.Run(Say("on", 100));
    world.Tick();
    std::optional<cFakeDebugger> debugger(std::in_place);
    world.Tick();
    EXPECT_THAT(debugger->TakeMessages(), testing::Contains("108 0 main.scp"));

    // Nothing is sent to the closed one that would tell the game that it has gone.
    debugger.reset();
    debugger.emplace();
    world.Tick();
    EXPECT_THAT(debugger->TakeMessages(), ElementsAre("108 0 main.scp", "107 1 in 0 kind 2 Log(\"on\") 1"));
}

TEST(DebugLink, AScriptOfALinkThatIsSwitchedOffIsNeitherShownNorHeld)
{
    cFakeDebugger debugger;
    cTestWorld world;
    world.GetContext()->m_Debugger.SwitchOff();
    world.Run(Say("checked"));
    EXPECT_EQ(world.Tick(), "checked");
    world.Main().Stop();
    EXPECT_THAT(debugger.TakeMessages(), testing::IsEmpty());
}

TEST(DebugLink, GameGoesOnWhenTheDebuggerGoesAway)
{
    for (const uint32_t message : {SCRIPT_DEBUG_ADD_NODE, SCRIPT_DEBUG_BREAK, SCRIPT_DEBUG_POLL_EDITS})
    {
        cFakeDebugger debugger;
        debugger.m_QuitsAt = message;
        cTestWorld world;
        world.Run(
            Element("Command", "Log" + Repeated(Parameter(Repeated("x", 300), "1"), 40) + Parameter("text", "'a'")));
        EXPECT_EQ(world.Tick(), "a");
    }
}

TEST(ScriptRunner, RunsAScriptFileUntilItStops)
{
    WriteScript("main.scp", Element("Select", Log("$SelectEntityID")) + "<Return/>");
    const Testing::cCommandResult result =
        Testing::RunCommand((Testing::BuildDirectory() / "tests/ScriptRunner").string() + " main.scp");

    EXPECT_EQ(result.m_Status, 0);
    EXPECT_THAT(result.m_Output, testing::HasSubstr("tick 1: alpha beta\n"));
    EXPECT_THAT(result.m_Output, testing::Not(testing::HasSubstr("tick 2")));
}

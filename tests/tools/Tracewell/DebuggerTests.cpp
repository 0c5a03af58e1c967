#include "COMMON/Platform/Os/Links/RuntimeFile.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tools/Tracewell/Debugger.h"
#include "tools/Tracewell/DebuggerView.h"
#include "tools/Tracewell/GameLink.h"

#include <cstring>
#include <gmock/gmock.h>
#include <unistd.h>

using namespace testing;

namespace
{
constexpr std::string_view SCRIPT = R"xml(<Script>
    <Command>Set<Parameter Value="%gold">Variable</Parameter><Parameter Value="5">Value</Parameter></Command>
    <Commands Lifetime="0">Report
        <Command Lifetime="0">Log<Parameter Value="STR(%gold)">Text</Parameter></Command>
    </Commands>
</Script>)xml";

/// A debugger whose window is a few lists.
class TracewellDebugger : public Test, public cDebuggerView
{
protected:
    TracewellDebugger() { m_Debugger.Reset(); }

    void ShowNode(cElementNode& node) override { m_Nodes.push_back(&node); }
    void ShowNodeDeleted(const cElementNode& node) override { m_Deleted.push_back(node.m_Label.Str()); }
    void HideNode(const cElementNode& node) override { std::erase(m_Nodes, &node); }
    void ShowVariable(size_t row, const cVariableEntry& variable) override
    {
        m_Variables[row] = (variable.m_Name + "=" + variable.m_Value).Str();
    }
    void HideVariables() override { m_Variables.clear(); }
    void ShowBreak(const cElementNode& node) override { m_Breaks.push_back(node.m_Label.Str()); }
    void ShowBreakEnded() override { ++m_BreaksEnded; }
    void ShowLinkLost(const char* reason) override { m_LinkLost.push_back(reason); }

    /// The labels, behind a dot for each level.
    std::vector<std::string> Outline() const
    {
        std::vector<std::string> lines;
        for (const cElementNode* node : m_Nodes)
        {
            lines.push_back(node->m_Label.Str());
            while ((node = node->m_Parent))
                lines.back() = (CString(".") + lines.back()).Str();
        }
        return lines;
    }

    cDebugger m_Debugger{*this};
    std::vector<cElementNode*> m_Nodes;
    std::vector<std::string> m_Deleted;
    std::map<size_t, std::string> m_Variables;
    std::vector<std::string> m_Breaks;
    int m_BreaksEnded = 0;
    std::vector<std::string> m_LinkLost;
};

/// The real interpreter, in a process of its own.
class TracewellWithGame : public TracewellDebugger
{
protected:
    /// The options go before the script's name; the script runs for 2 ticks unless they say otherwise. The script
    /// stands in a folder, as a level's does.
    void StartGame(const char* options = "", const char* ticks = "2")
    {
        Testing::WriteFile("mission/main.scp", SCRIPT);
        Testing::WriteFile("output", "");
        const std::string runner = Testing::BuildDirectory() / "tests/ScriptRunner";
        m_Game.emplace([&] {
            return execl("/bin/sh", "sh", "-c", "exec \"$0\" $1 mission/main.scp $2 >output", runner.c_str(), options,
                         ticks, nullptr);
        });
    }

    bool PollUntil(const std::function<bool()>& condition)
    {
        return Testing::WaitUntil([&] {
            m_Link->Poll(m_Debugger);
            return condition();
        });
    }
    bool WaitForBreak(size_t count)
    {
        return PollUntil([&] { return m_Breaks.size() == count; });
    }
    bool WaitForOutput(const CString& text)
    {
        return PollUntil([&] { return CString(Testing::ReadFile("output")).Contains(text); });
    }

    std::optional<cGameLink> m_Link{std::in_place};
    std::optional<Testing::cChildProcess> m_Game;
};

/// The test plays the game's part.
class TracewellMessages : public TracewellDebugger
{
protected:
    ScriptDebugBlock Send(eScriptDebugMessage message, ScriptDebugBlock record = {})
    {
        m_Block->Write(record);
        m_Debugger.OnMessage(message);
        m_Block->Read(record);
        return record;
    }

    static ScriptDebugBlock Element(uint32_t script, int id, const char* text = "", int parent = 0, int kind = 2)
    {
        ScriptDebugBlock record{.scriptId = script, .elementId = id, .kind = kind, .parentId = parent};
        record.elementText.Set(text);
        return record;
    }

    void Report(const char* name, const char* value)
    {
        ScriptDebugBlock record;
        record.data[0].Set(name);
        record.data[1].Set(value);
        Send(SCRIPT_DEBUG_VARIABLE, record);
    }

    std::unique_ptr<Os::cSharedMemory> m_Block =
        Os::cSharedMemory::Create(SCRIPT_DEBUG_MEMORY_NAME, sizeof(ScriptDebugBlock));
};
} // namespace

TEST_F(TracewellWithGame, HoldsTheStartAndHandsBackABreakpointAndAVariable)
{
    StartGame();
    ASSERT_TRUE(WaitForBreak(1));
    // The script is named as this system writes paths, in the tree and on the overview page alike.
    EXPECT_THAT(Outline(), ElementsAre("Scripts", ".Script (mission/main.scp)", "..Command (Set)",
                                       "..Commands (Report)", "...Command (Log)"));
    EXPECT_EQ(m_Nodes[1]->m_Snapshot->GetRecord().fileName.Get(), "mission/main.scp");
    EXPECT_THAT(Testing::ReadFile("output"), Not(HasSubstr("tick")));

    cElementNode* log = m_Debugger.GetTree().SearchNode("str(%GOLD", nullptr);
    ASSERT_EQ(log, m_Nodes.back());
    log->m_Snapshot->SetBreakpoint(true);
    m_Debugger.Continue();
    ASSERT_TRUE(WaitForBreak(2));
    EXPECT_EQ(m_Breaks.back(), "Command (Log)");
    EXPECT_THAT(m_Deleted, ElementsAre("Command (Set)"));
    ASSERT_THAT(m_Variables, ElementsAre(Pair(0, StartsWith("%GOLD=5"))));

    // Longer than one line of the block.
    EXPECT_TRUE(m_Debugger.EditVariable(0, "40" + CString(' ', 300) + "+ 2"));
    log->m_Snapshot->SetBreakpoint(false);
    m_Debugger.Continue();
    EXPECT_TRUE(WaitForOutput("tick 2: 42"));
    EXPECT_EQ(m_Breaks.size(), 2u);
}

TEST_F(TracewellWithGame, StartedWhileAScriptRunsItShowsThatScriptWithoutHoldingIt)
{
    m_Link.reset();
    StartGame("--pause=50", "200");
    ASSERT_TRUE(Testing::WaitUntil([] { return CString(Testing::ReadFile("output")).Contains("tick 1: 5"); }));

    m_Link.emplace();
    ASSERT_TRUE(PollUntil([&] { return m_Nodes.size() == 5; }));
    EXPECT_THAT(Outline(), ElementsAre("Scripts", ".Script (mission/main.scp)", "..Stepthru (Set)",
                                       "..Commands (Report)", "...Command (Log)"));
    EXPECT_TRUE(m_Breaks.empty());
    EXPECT_TRUE(WaitForOutput("tick 3: 5"));
}

TEST_F(TracewellWithGame, ContinueStillReleasesTheGameAfterAReset)
{
    StartGame();
    ASSERT_TRUE(WaitForBreak(1));

    m_Debugger.Reset();
    m_Debugger.Continue();

    EXPECT_TRUE(WaitForOutput("tick 2: 5"));
}

TEST_F(TracewellWithGame, EitherSideOutlivesTheOther)
{
    StartGame();
    ASSERT_TRUE(WaitForBreak(1));
    const std::vector<std::string> outline = Outline();
    m_Game->Kill();

    StartGame();
    ASSERT_TRUE(WaitForBreak(2));
    EXPECT_EQ(Outline(), outline);
    EXPECT_FALSE(cGameLink().IsListening());

    m_Link.reset();
    EXPECT_EQ(m_Game->Wait(), 0);
    EXPECT_THAT(Testing::ReadFile("output"), HasSubstr("tick 2: 5"));
}

TEST_F(TracewellMessages, ScriptsNeverMixAndStopOneByOne)
{
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(1, 0, "a"));
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(2, 0, "a"));
    Send(SCRIPT_DEBUG_ADD_NODE, Element(1, 1, "first"));
    Send(SCRIPT_DEBUG_ADD_NODE, Element(2, 1, "second", 0, 40));
    Send(SCRIPT_DEBUG_ADD_NODE, Element(2, 2, "orphan", 9, -1));
    Send(SCRIPT_DEBUG_SCRIPT_STOPPED, Element(1, 0));
    Send(SCRIPT_DEBUG_NODE_ENDED, Element(1, 1));
    EXPECT_THAT(Outline(), ElementsAre("Scripts", ".Script (a)", "..Unknown (second)", "Unknown (orphan)"));
    EXPECT_THAT(m_Deleted, IsEmpty());
    EXPECT_EQ(m_Debugger.GetTree().SearchNode("orphan", m_Nodes[0]), nullptr);

    Send(SCRIPT_DEBUG_ALL_ENDED);
    EXPECT_THAT(Outline(), ElementsAre("Scripts"));
    Send(SCRIPT_DEBUG_SCRIPT_STOPPED);
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(3, 0, "b"));
    EXPECT_THAT(Outline(), ElementsAre("Script (b)"));
}

TEST_F(TracewellMessages, EachScriptStartReadsTheGamesPresentBlock)
{
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(1, 0, "old"));
    std::filesystem::remove(Os::RuntimeFile(SCRIPT_DEBUG_MEMORY_NAME, ".block"));
    m_Block = Os::cSharedMemory::Create(SCRIPT_DEBUG_MEMORY_NAME, sizeof(ScriptDebugBlock));

    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(1, 0, "new"));
    Send(SCRIPT_DEBUG_ADD_NODE, Element(1, 1, "first"));

    EXPECT_THAT(Outline(), ElementsAre("Scripts", ".Script (new)", "..Command (first)"));
}

// Another program of the user's may shorten the link file while the debugger holds it; touching the lost part of a
// mapped file would end the debugger.
TEST_F(TracewellMessages, ALinkFileShortenedUnderItIsToldAndTheNextStartReadsItAgain)
{
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(1, 0, "a"));
    const std::filesystem::path file = Os::RuntimeFile(SCRIPT_DEBUG_MEMORY_NAME, ".block");
    for (const eScriptDebugMessage message : {SCRIPT_DEBUG_ADD_NODE, SCRIPT_DEBUG_BREAK, SCRIPT_DEBUG_POLL_EDITS})
    {
        SCOPED_TRACE(message);
        m_Block->Write(Element(1, 1, "lost"));
        std::filesystem::resize_file(file, 100);
        m_Debugger.OnMessage(message);
        EXPECT_EQ(std::filesystem::file_size(file), 100u) << "nothing is written into a block that cannot be read";
    }
    EXPECT_THAT(m_LinkLost, ElementsAre(StartsWith("The link file of the game was shortened"))) << "told once";
    EXPECT_FALSE(m_Debugger.IsHolding());

    m_Block = Os::cSharedMemory::Create(SCRIPT_DEBUG_MEMORY_NAME, sizeof(ScriptDebugBlock));
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(2, 0, "b"));
    Send(SCRIPT_DEBUG_ADD_NODE, Element(2, 1, "first"));
    EXPECT_THAT(Outline(), ElementsAre("Scripts", ".Script (a)", ".Script (b)", "..Command (first)"));
}

TEST_F(TracewellMessages, AnEarlyContinueReleasesOneBreakUnlessAnElementComesFirst)
{
    const auto isHeld = [&] { return Send(SCRIPT_DEBUG_BREAK, Element(1, 0)).breakpoint; };
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(1, 0));

    m_Debugger.Continue();
    EXPECT_FALSE(isHeld());
    m_Debugger.Continue();
    Send(SCRIPT_DEBUG_ADD_NODE, Element(1, 1));
    EXPECT_TRUE(isHeld());
    EXPECT_TRUE(isHeld());

    EXPECT_EQ(m_Breaks.size(), 2u);
    EXPECT_EQ(m_BreaksEnded, 1);
}

TEST_F(TracewellMessages, EachChangeIsHandedBackOnceToItsScriptElementsFirst)
{
    const auto poll = [&] { return Send(SCRIPT_DEBUG_POLL_EDITS, Element(1, 0)); };
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(2, 0));
    Send(SCRIPT_DEBUG_ADD_SCRIPT, Element(1, 0));
    Send(SCRIPT_DEBUG_ADD_NODE, Element(1, 7));
    m_Nodes[1]->m_Snapshot->SetBreakpoint(true);
    m_Nodes[3]->m_Snapshot->SetBreakpoint(true);
    for (const char* name : {"a", "A", "b"})
        Report(name, "1");
    EXPECT_TRUE(m_Debugger.EditVariable(1, CString('9', 9995)));
    EXPECT_FALSE(m_Debugger.EditVariable(2, CString('9', 9996)));
    EXPECT_TRUE(m_Debugger.EditVariable(0, "2"));
    Report("a", "3");

    EXPECT_EQ(poll().elementId, 7);
    EXPECT_EQ(poll().GetAssignment(), "a = 3");
    EXPECT_EQ(poll().GetAssignment().size(), 9999u);
    EXPECT_EQ(poll().kind, SCRIPT_DEBUG_NO_MORE_EDITS);
}

TEST(ElementSnapshot, StaysInsideItsRecordWhateverTheLineCount)
{
    ScriptDebugBlock record;
    for (auto& line : record.data)
        line.m_Bytes.fill('x');

    for (const auto& [lineCount, rows] : {std::pair(-5, 0u), {0, 0}, {1, 1}, {2, 2}, {49, 25}, {INT32_MAX, 25}})
    {
        record.lineCount = lineCount;
        const cElementSnapshot snapshot(record);
        EXPECT_EQ(snapshot.GetParameters().size(), rows) << lineCount;
        EXPECT_EQ(snapshot.Contains(std::string(200, 'X')), rows > 0);
        EXPECT_FALSE(snapshot.Contains(std::string(201, 'x')));
    }
}

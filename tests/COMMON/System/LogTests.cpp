#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/MessageBox.h"
#include "COMMON/System/DataPlaceScope.h"
#include "COMMON/System/Version.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <thread>

using namespace std::chrono_literals;
using testing::MatchesRegex;
using testing::ThrowsMessage;

namespace
{
std::string ReadLog(const std::string& name)
{
    return Testing::ReadFile(Os::LogDirectory() / (name + ".!"));
}

void AnswerBoxesWith(Os::eAnswer answer)
{
    unsetenv("BRELLOMONT_NO_DIALOGS");
    setenv("DISPLAY", ":none", true);
    Os::SetMessageBoxPresenter([answer](const Os::cMessageBoxRequest&) { return answer; });
}
} // namespace

TEST(Logs, ALineHasItsPrefixAndLineEndsAndABoundedLength)
{
    cLogFile::SetGameTimeSource([] { return 1500; });
    MultiLog.SetEnabled(true);
    MultiLog.Write("%s\n%d%%", "two", 2);
    MultiLog.WriteLine(CString('x', 70000));
    MultiLog.Flush();
    cLogFile::SetGameTimeSource(nullptr);

    EXPECT_EQ(ReadLog("MultiLog"), "1500 - two\r\n2%\r\n1500 - " + std::string(65535 - 7, 'x') + "\r\n");
}

TEST(Logs, ALineTakesTheInnermostPlaceWhichMayHoldItBack)
{
    struct cPlace final : cLogPlace
    {
        explicit cPlace(const char* name) : m_Name(name) {}
        CString GetPlace() const override { return m_Name; }
        bool Admits(const CString& line) override { return line != "held"; }
        const char* m_Name;
    };
    cPlace outer("outer.scp, line 2");
    cPlace inner("");
    const cLogCapture log(ScriptLog);
    {
        const cLogPlaceScope first(ScriptLog, &outer);
        ScriptLog.WriteLine("a");
        ScriptLog.WriteLine("held");
        {
            const cLogPlaceScope nowhere(ScriptLog, nullptr);
            ScriptLog.WriteLine("b");
            const cLogPlaceScope empty(ScriptLog, &inner);
            ScriptLog.WriteLine("c");
        }
        ScriptLog.WriteLine("d");
        ProgLog.SetEnabled(true);
        ProgLog.WriteLine("elsewhere");
        ProgLog.Flush();
    }
    ScriptLog.WriteLine("e");

    EXPECT_THAT(log.GetLines(), testing::ElementsAre("outer.scp, line 2: a", "b", "c", "outer.scp, line 2: d", "e"));
    EXPECT_EQ(ReadLog("ProgLog"), "elsewhere\r\n");
}

TEST(Logs, ALogThatIsOffFormatsNothing)
{
    struct cTellTale
    {
        operator std::string_view() const { throw std::logic_error("formatted"); }
    };
    ProgLog.SetEnabled(false);
    ProgLog.Write("%s", cTellTale());
    ProgLog.Clear();
    EXPECT_FALSE(exists(Os::LogDirectory()));

    ProgLog.SetEnabled(true);
    EXPECT_THROW(ProgLog.Write("%s", cTellTale()), std::logic_error);
}

TEST(Logs, ALineAfterTwoSecondsFlushesTheOtherLogsToo)
{
    cManualClock clock;
    ProgLog.SetEnabled(true);
    ProgLog.Write("waiting");
    clock.Advance(2000ms);
    ReleaseLog.Write("early");
    EXPECT_EQ(ReadLog("ProgLog"), "");

    clock.Advance(1ms);
    ReleaseLog.Write("late");
    EXPECT_EQ(ReadLog("ProgLog"), "waiting\r\n");
}

TEST(Logs, TheSessionLogsWriteOutEachLineAtOnceAndKeepTheirFileOpenMeanwhile)
{
    // Whoever watches a network game from its logs reads a join as it happens, not with the next line.
    cManualClock clock;
    ServerLog.Write("Client 1 joined");
    ClientLog.Write("Joined the session");
    EXPECT_EQ(ReadLog("ServerLog"), "Client 1 joined\r\n");
    EXPECT_EQ(ReadLog("ClientLog"), "Joined the session\r\n");

    // A burst of lines opens the file once: a line written after the file has been moved follows it there.
    const std::filesystem::path file = Os::LogDirectory() / "ServerLog.!";
    std::filesystem::rename(file, file.string() + "1");
    ServerLog.Write("Client 2 joined");
    EXPECT_EQ(Testing::ReadFile(file.string() + "1"), "Client 1 joined\r\nClient 2 joined\r\n");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Logs, WhatAScriptWritesIsOnTheDiskAsItGoes)
{
    ScriptRunLog.SetEnabled(true);
    ScriptRunLog.Write("Script: %s ", "story.scp");
    EXPECT_EQ(ReadLog("ScriptRunLog"), "0 - Script: story.scp \r\n");
    ScriptRunLog.Write("second");
    EXPECT_EQ(ReadLog("ScriptRunLog"), "0 - Script: story.scp \r\n0 - second\r\n");
}

TEST(Logs, AFileThatCannotBeMadeCostsOnlyTheLine)
{
    Testing::WriteFile(Os::LogDirectory(), "a file in the way");
    errno = EDOM;
    DebugLog.Write("lost");
    EXPECT_EQ(errno, EDOM);
}

TEST(Logs, ThreadsDoNotMixTheirLines)
{
    const auto write = [] {
        for (int i = 0; i < 200; ++i)
        {
            ServerLog.Write("line");
            DebugLog.Write("other");
            FlushAllLogs();
        }
    };
    std::jthread other(write);
    write();
    other.join();

    CString text = ReadLog("ServerLog");
    EXPECT_EQ(text.Replace("line\r\n", ""), 400);
    EXPECT_EQ(text, "");
}

TEST(Logs, AnErrorIsWrittenAndEndsTheProgramWithStatusOne)
{
    EXPECT_EQ(Testing::RunCommand(Testing::BuildDirectory() / "tests/FailingProgram").m_Status, 1);
    EXPECT_THAT(ReadLog("ErrorLog"),
                MatchesRegex("Assertion failed at line [0-9]+\r\n"
                             "In file tests/COMMON/System/Programs/FailingProgram.cpp\r\n\r\nbroken\r\n"));
}

TEST(Logs, TheAnswerToABoxDecidesHowTheProgramGoesOn)
{
    const std::string text = "bad\r\n\nVersion: " + cVersion::GetFileVersion().Str();
    ErrorLog.SetWantToDebug(true);
    AnswerBoxesWith(Os::eAnswer::No);
    EXPECT_NO_THROW(ErrorLog.Write("bad"));
    EXPECT_NO_THROW(WarningLog.Write("bad"));

    AnswerBoxesWith(Os::eAnswer::Yes);
    EXPECT_THROW(ErrorLog.Write("bad"), cFatalError);

    ErrorLog.SetFatal(false);
    WarningLog.SetFatal(false);
    EXPECT_THAT([] { ErrorLog.Write("bad"); }, ThrowsMessage<cSyntaxError>(text + "\r\n\nGenerate exception?"));
    EXPECT_THAT([] { WarningLog.Write("bad"); }, ThrowsMessage<cSyntaxError>(text));
}

TEST(Logs, SettingsSwitchLogsAndAStartEmptiesThoseOfOneRun)
{
    Testing::WriteFile("inf/program.inf", "[log] { proglogRelease = 1  ProgLogDebug = 1\n"
                                          "WarningLogRelease = 0  WarningLogDebug = 0  WantToDebugInReleaseMode = 1 }");
    LoadLogSettings();
    EXPECT_FALSE(WarningLog.IsEnabled());
    EXPECT_NO_THROW(ErrorLog.Write("old"));
    ProgLog.Write("old");

    WriteProgramStartedLog();
    WriteGameStartedLog();
    FlushAllLogs();
    EXPECT_THAT(ReadLog("ProgLog"),
                MatchesRegex("Program started at [^\r]+\r\n Version: [0-9.]+\r\nGame started at [^\r]+\r\n\r\n"));
    EXPECT_EQ(ReadLog("ErrorLog"), "old\r\n");
}

// A warning names the innermost file being read on its own thread; an unnamed scope stands for the one around it, and
// a scope left by an exception gives the place back to the one around it.
TEST(Logs, AWarningNamesTheDataBeingReadOnItsThreadOnly)
{
    const cLogCapture warnings(WarningLog);
    const auto lastWarning = [&] { return warnings.GetLines().back(); };
    {
        const cDataPlaceScope outer("a.inf");
        {
            const cDataPlaceScope inner("b.inf");
            const cDataPlaceScope unnamed{CString()};
            LogWarning("deep");
            EXPECT_TRUE(lastWarning().ends_with("deep\nb.inf")) << lastWarning();
        }
        try
        {
            const cDataPlaceScope failing("c.inf");
            throw cException("refused");
        }
        catch (const cException&)
        {
            LogWarning("after");
        }
        EXPECT_TRUE(lastWarning().ends_with("after\na.inf")) << lastWarning();
        std::thread([] { LogWarning("elsewhere"); }).join();
        EXPECT_TRUE(lastWarning().ends_with("elsewhere")) << lastWarning();
    }
    LogWarning("done");
    EXPECT_TRUE(lastWarning().ends_with("done")) << lastWarning();
}

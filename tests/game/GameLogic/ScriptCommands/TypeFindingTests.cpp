#include "COMMON/Datatypes/Exception.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GameLogic/Support/StarterContent.h"
#include "tools/Quillmere/Checker/GameFolders.h"
#include "tools/Quillmere/Checker/LevelNames.h"
#include "tools/Quillmere/Checker/ScriptChecker.h"
#include "tools/Quillmere/Files/DocumentFile.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

namespace
{
using cFindings = std::multimap<int, std::string>;

constexpr const char* LEVEL = "game_inf/Levels/TestScript/level.inf";
constexpr const char* SCRIPT = "game_inf/Levels/TestScript/probe/types.scp";

/// "file, line N: finding" of each line that the game wrote to ScriptLog, by its line.
cFindings GameFindings()
{
    cFindings findings;
    std::istringstream log(Testing::LogText());
    for (std::string line; std::getline(log, line);)
    {
        if (line.ends_with('\r'))
            line.pop_back();
        const size_t at = line.find(", line ");
        const size_t colon = line.find(": ", at);
        if (at != std::string::npos && colon != std::string::npos)
            findings.emplace(std::stoi(line.substr(at + 7)), line.substr(colon + 2));
    }
    return findings;
}

void Check(cScriptChecker& checker, const cScriptFiles& files, const cXmlDocument& document, cXmlElement parent,
           cFindings& findings)
{
    for (const cXmlElement element : parent.GetChildren())
    {
        const int line = document.GetPlace(element)->m_Line;
        try
        {
            for (const CString& finding : checker.CheckElement(element, files))
                findings.emplace(line, finding.Str());
        }
        catch (const std::exception& error)
        {
            findings.emplace(line, std::string("refused: ") + error.what());
        }
        Check(checker, files, document, element, findings);
    }
}

/// What the editor's check finds of the script, as it does it: with the level's names and the game's types.
cFindings CheckerFindings()
{
    cScriptChecker checker;
    for (const CString& name : FindLevelNames(SCRIPT))
        checker.GetRegistry().Declare(name);
    checker.GetRegistry().SetTypeFolder(FindTypeFolder(SCRIPT));
    const cScriptFiles files(SCRIPT);
    const cXmlDocument document = LoadScriptFile(SCRIPT);
    cFindings findings;
    Check(checker, files, document, document.GetRoot(), findings);
    return findings;
}

std::string Creation(const std::string& parameters)
{
    return "<Command>CreateEntity<Parameter Value='\"azure\"'>OwnerID</Parameter>" + parameters + "</Command>\n";
}

std::string Counted(const std::string& type)
{
    return "<Condition>COUNTTYPE(\"azure\", \"" + type +
           "\") &gt; 0<Command>Set<Parameter Value='%seen'>Variable"
           "</Parameter><Parameter Value='1'>Value</Parameter></Command></Condition>\n";
}
} // namespace

// The game plays the level with a script, in a folder below the level's, that names types and a file to include;
// ScriptLog has what it found of them, at their lines, and the check of the same file finds the same, in the same
// words, at the same lines: the missing include named from the program directory, as the game names it.
TEST(GameFindings, TheCheckFindsWhatTheGameFindsOfTheTypesThatAScriptNames)
{
    Testing::UseStarterContentWithScriptLog();
    Testing::WriteFile(LEVEL, "Script = \"probe/types.scp\"\n" + Testing::ReadFile(LEVEL));
    // The type that cannot be read comes last: the game tries that command again on each tick, and runs nothing after
    // it in the tick.
    Testing::WriteFile(SCRIPT, "<Script>\n" + Creation("<Parameter Value='\"raid\"'>ID</Parameter>") +
                                   Creation("<Parameter Value='\"Corvette\"'>BaseID</Parameter>") + Counted("Corvete") +
                                   Counted("Corvette") + Counted("wreckage") +
                                   Creation("<Parameter Value='\"escort\"'>ID</Parameter>"
                                            "<Parameter Value='\"Corvette\"'>BaseID</Parameter>") +
                                   "<Include>Gone.scp</Include>\n" +
                                   Creation("<Parameter Value='\"raid\"'>ID</Parameter>"
                                            "<Parameter Value='\"Corvete\"'>BaseID</Parameter>") +
                                   "</Script>\n");
    Testing::RunHeadlessGame(std::string(LEVEL) + " --seconds 3");

    const cFindings game = GameFindings();
    EXPECT_THAT(game, testing::ElementsAre(
                          testing::Pair(2, "Error: Talan base is kellene...."),
                          testing::Pair(3, "Error: Azt nem mondanad meg mi legyen az azonositoja...."),
                          testing::Pair(4, "COUNTTYPE: no type has the TypeName 'corvete', so none is counted"),
                          testing::Pair(8, "The included file game_inf/Levels/TestScript/probe/gone.scp is missing; "
                                           "the element is left out"),
                          testing::Pair(9, "$ERRORTEXT=\"Unhandled Exception! (CreateEntity) \" File Error: "
                                           "game_inf/bases/Corvete.inf Detail: No such file or directory")));
    EXPECT_EQ(CheckerFindings(), game);
}

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tools/Quillmere/Checker/ScriptChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace
{
/// Declares the identifier of every object that a level describes: the sections below its lists, and the objects in
/// its solar systems.
void DeclareLevelObjects(cCommandRegistry& registry, const cIASection& section, int depth = 0)
{
    for (const cIASection& child : section.GetSections())
    {
        if (depth > 0 && child.GetName() != "Entities" && child.GetName() != "Name" &&
            child.GetName() != "PlanetModelInfo")
            registry.Declare(child.GetName());
        DeclareLevelObjects(registry, child, depth + 1);
    }
}

/// Checks each command, select and condition in document order, as the editor's syntax check does; the faults, one a
/// line.
std::string Faults(cScriptChecker& checker, cXmlElement element)
{
    std::string faults;
    for (const cXmlElement& child : element.GetChildren())
    {
        try
        {
            if (child.TagIs("command"))
                checker.CheckCommand(child);
            else if (child.TagIs("select"))
                checker.CheckSelect(child);
            else if (child.TagIs("condition"))
                checker.GetEvaluator().EvalBool(child.GetElementText());
        }
        catch (const std::exception& error)
        {
            faults += child.GetElementText().Str() + ": " + error.what() + "\n";
        }
        faults += Faults(checker, child);
    }
    return faults;
}
} // namespace

TEST(TestScriptCheck, TheScriptOfTheCommandTestLevelPassesWithTheLevelsObjectsDeclared)
{
    const auto folder = Testing::SourceDirectory() / "content/game_inf/Levels/TestScript";
    cScriptChecker checker;
    const cInfAnalyzer level(CString((folder / "level.inf").string()));
    DeclareLevelObjects(checker.GetRegistry(), level.GetRootSection());
    // The advisor messages and the inventions of the starter content, which every level knows.
    const auto content = Testing::SourceDirectory() / "content/game_inf";
    const cInfAnalyzer messages(CString((content / "messages/messages.inf").string()));
    for (const cIASection& message : messages.GetRootSection().GetSections())
        checker.GetRegistry().Declare(message.GetName());
    std::istringstream ships(Testing::ReadFile(content / "Inventions/ships.txt"));
    for (std::string line; std::getline(ships, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            checker.GetRegistry().Declare(line.substr(0, tab));
    const cXmlDocument script = cXmlDocument::Parse(Testing::ReadFile(folder / "script.scp"), "script.scp");
    EXPECT_EQ(Faults(checker, script.GetRoot()), "");
}

#include "COMMON/Platform/Os/Terminal.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tools/Kilnpress/Converter.h"
#include "tools/Kilnpress/InfFiles.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Testing::WriteFile;

namespace
{
/// Runs the program in the working directory, whose path is shown as "~".
Testing::cCommandResult RunKilnpress(const std::string& before = "", const std::string& arguments = "")
{
    Testing::cCommandResult result =
        Testing::RunCommand(before + (Testing::DistDirectory() / "Kilnpress").native() + arguments);
    CString output = result.m_Output;
    output.Replace(fs::current_path().native(), "~");
    return {result.m_Status, output.Str()};
}
} // namespace

TEST(Kilnpress, ConvertsATreeThatTheGameThenReadsAlike)
{
    WriteFile("game_inf/Units.inf", "#include \"SUB\\Defs.inf\"\n[Ship] { Speed = FAST }");
    WriteFile("game_inf/sub/defs.inf", "#define FAST 2.5\n");
    WriteFile("game_inf/sub/100%s.xinf", "#include \"../shared.inf\"");
    WriteFile("game_inf/shared.inf", "a = x");
    WriteFile("bad.inf", "; #INCLUDE \"absent.inf\" #include \"lonely.inf\"");
    WriteFile("lonely.inf", "a = 1");
    WriteFile("CAPITAL.INF", "a = 1");

    const auto [status, output] = RunKilnpress();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "INF to BIN converter 1.0\n\n"
                      "Processing directories: 0\rProcessing directories: 1\rProcessing directories: 2\r\n\n"
                      "BAD: ~/bad.inf\n\n"
                      "~/game_inf/Units.inf\n~/game_inf/shared.inf\n~/game_inf/sub/100%s.xinf\n\n"
                      "Dirs: 3, IN: 143 bytes in 6 files, OUT: 109 bytes in 3 files, BAD: 1 files");
    for (const std::string name : {"game_inf/Units.inf", "game_inf/sub/100%s.xinf", "game_inf/shared.inf"})
    {
        const cInfAnalyzer fromText(name, cInfLoadOptions::ForTool());
        ASSERT_TRUE(fs::remove(name) && fs::exists(name + ".bin"));
        EXPECT_TRUE(cInfAnalyzer(name) == fromText) << name;
    }
}

// A modder who asks how it is used must not find every text file of the tree shadowed by a binary form.
TEST(Kilnpress, AnyArgumentTellsHowItIsUsedAndConvertsNothing)
{
    WriteFile("a.inf", "a = 1");
    const struct
    {
        std::string m_Arguments;
        int m_Status;
        std::string m_Told;
    } cases[] = {{" --help", 0, "Usage"},
                 {" -h", 0, "Usage"},
                 {" game_inf", 1, "Kilnpress takes no arguments, and converts nothing when given 'game_inf'."},
                 {" --help extra", 1, "converts nothing when given '--help'"}};
    for (const auto& [arguments, status, told] : cases)
    {
        SCOPED_TRACE(arguments);
        const auto [exitStatus, output] = RunKilnpress("", arguments);
        EXPECT_EQ(exitStatus, status);
        EXPECT_THAT(output, AllOf(HasSubstr(told), HasSubstr("Usage: Kilnpress\n"), HasSubstr("It takes no arguments."),
                                  testing::Not(HasSubstr("Processing"))));
        EXPECT_FALSE(fs::exists("a.inf.bin"));
    }
}

TEST(Kilnpress, AFaultyFileGetsNoOutputAndFailsTheRun)
{
    WriteFile("a.inf", "a = 1");
    WriteFile("z.inf", "z = 1");
    ASSERT_EQ(RunKilnpress().m_Status, 0);
    const std::string older = Testing::ReadFile("a.inf.bin");

    WriteFile("a.inf", "a = 2 }");
    WriteFile("b.inf", "b = 1 2");
    WriteFile("c.inf", "[C]\r\n{\r\n    c = \"open\r\n}\r\n");
    WriteFile("z.inf", "z = 2");
    const auto [status, output] = RunKilnpress();

    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, AllOf(HasSubstr("a.inf\nMore BlockEnd"), HasSubstr("b.inf\nSzam rossz helyen!\n"),
                              HasSubstr("/b.inf, line 1\n"), HasSubstr("c.inf, line 3: this quote is never closed"),
                              EndsWith("in 2 files, BAD: 0 files")));
    EXPECT_EQ(Testing::ReadFile("a.inf.bin"), older);
    EXPECT_FALSE(fs::exists("b.inf.bin"));
    EXPECT_EQ(cInfAnalyzer("z.inf.bin").GetRootSection().GetInt("z"), 2);
}

TEST(Kilnpress, DamagedFilesAreToldByNameAndLine)
{
    std::string junk(3000, '\0');
    std::mt19937 random(7);
    std::ranges::generate(junk, [&] { return static_cast<char>(random()); });
    const struct
    {
        std::string m_Folder;
        std::vector<std::pair<std::string, std::string>> m_Files;
        int m_Status;
        std::vector<std::string> m_Told;
        std::vector<std::string> m_Converted;
    } cases[] = {
        {"self",
         {{"self.inf", "a = 1\r\n#include \"self.inf\"\r\n"}, {"note.inf", "; #include \"note.inf\" is how\r\nn = 1"}},
         1,
         {"self.inf, line 2: #include \"self.inf\" reads"},
         {"note.inf"}},
        {"ring",
         {{"a.inf", "#include \"b.inf\"\r\n"}, {"b.inf", "x = 2\r\n#include \"a.inf\""}, {"c.inf", "c = 1"}},
         1,
         {"b.inf, line 2: #include \"a.inf\" reads", "a.inf, line 1: #include \"b.inf\" reads"},
         {"c.inf"}},
        // A ring spelt another way than the plain name that a third file includes it by.
        {"spelt",
         {{"a.inf", "#include \"./a.inf\"\r\n"},
          {"b.inf", "#include \"sub/../B.inf\"\r\n"},
          {"c.inf", "#include \"a.inf\"\r\n#include \"b.inf\"\r\n"},
          {"sub/x.inf", "x = 1"}},
         1,
         {"spelt/a.inf\nFile Error: ", "spelt/b.inf\nFile Error: ", "spelt/c.inf\nFile Error: "},
         {"sub/x.inf"}},
        {"cut", {{"ship.inf", "[Ship]\r\n{\r\n\tMaxHP ="}}, 0, {"ship.inf, line 3: MaxHP has no value"}, {"ship.inf"}},
        // Named as the user can copy it into a shell, in its folder's own case.
        {"Empty",
         {{"Empty.inf", ""}},
         1,
         {"ERROR: ~/Empty/Empty.inf\nFile Error: ~/Empty/Empty.inf\nDetail: Unexpected end of file"},
         {}},
        {"junk",
         {{"junk.inf", junk}, {"esc.inf", "a = \"\x1B[2J\x07\"\r\n}\r\n"}},
         1,
         {"ERROR: ", "junk.inf\n", "esc.inf, line 2", "'\\x1B[2J\\x07'"},
         {}},
    };
    for (const auto& [folder, files, status, told, converted] : cases)
    {
        SCOPED_TRACE(folder);
        for (const auto& [name, contents] : files)
            WriteFile(folder + "/" + name, contents);

        const Testing::cCommandResult result = RunKilnpress("cd " + folder + " && ");

        EXPECT_EQ(result.m_Status, status);
        for (const std::string& words : told)
            EXPECT_THAT(result.m_Output, HasSubstr(words));
        // Only the line of progress returns the cursor, which it means to.
        CString printed = result.m_Output;
        printed.Replace("Processing directories: 0\r", "");
        EXPECT_EQ(Os::ToPrintable(printed), printed.Str()) << "no byte of a file reaches the terminal raw";
        for (const auto& [name, contents] : files)
        {
            const bool isConverted = std::ranges::find(converted, name) != converted.end();
            EXPECT_EQ(fs::exists(folder + "/" + name + ".bin"), isConverted) << name;
        }
    }
}

TEST(Kilnpress, AWriteThatFailsLosesNothing)
{
    WriteFile("a.inf", "a = 1");
    WriteFile("a.inf.bin", "older");

    const auto [status, output] = RunKilnpress("trap '' XFSZ; ulimit -f 0; ");

    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, HasSubstr("a.inf.bin\nDetail: File too large"));
    EXPECT_EQ(Testing::ReadFile("a.inf.bin"), "older");
}

TEST(Kilnpress, LeavesHiddenLinkedAndProtectedDirectoriesAlone)
{
    WriteFile(".hidden/a.inf", "a = 1");
    WriteFile("game_inf/a.inf", "a = 1");
    fs::permissions("game_inf", fs::perms::owner_write, fs::perm_options::remove);
    fs::create_directory_symlink(".hidden", "inf");

    const auto [status, output] = RunKilnpress();
    fs::permissions("game_inf", fs::perms::owner_all);

    EXPECT_EQ(status, 0);
    EXPECT_THAT(output, EndsWith("\nDirs: 1, IN: 0 bytes in 0 files, OUT: 0 bytes in 0 files, BAD: 0 files"));
}

TEST(Kilnpress, ADirectoryThatCannotBeListedIsNamedAndFailsTheRun)
{
    std::ostringstream out;
    std::ostringstream errors;

    EXPECT_FALSE(ConvertAllInfFiles("Gone", out, errors));
    EXPECT_THAT(errors.str(), HasSubstr("/Gone\n"));
}

TEST(Kilnpress, FindsIncludesWhereverTheyStand)
{
    EXPECT_THAT(FindIncludeNames("##Include x \"a\"\"b\" s = \"#include\"c\" #include \"\" #include \"open"),
                ElementsAre("a", "c", "", "open"));
    EXPECT_THAT(FindIncludeNames("#includ #include"), ElementsAre(""));
}

TEST(Kilnpress, ConvertsTheStarterContentWithoutABadFile)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(Testing::SourceDirectory() / "content"))
    {
        if (entry.is_directory() && entry.path().filename() != "Generator")
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
    }

    const auto [status, output] = RunKilnpress();

    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::Not(HasSubstr("\nBAD: "))) << output;
    EXPECT_THAT(output, EndsWith("BAD: 0 files"));
    EXPECT_TRUE(fs::exists("game_inf/Levels/Crossing/level.inf.bin"));
}

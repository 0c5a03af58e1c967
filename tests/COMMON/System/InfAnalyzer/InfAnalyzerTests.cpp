#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/System/InfAnalyzer/InfBinaryTwin.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <filesystem>

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(IASection, FindsTheFirstOfANameInShortAndLongLists)
{
    cIASection section;
    section.AddItem("caf\xE9", -1);
    for (int i = 0; i < 100; ++i)
    {
        section.AddItem(CStringFormat("key%d", i), i);
        section.AddItem(CStringFormat("KEY%d", i), -1);

        ASSERT_EQ(section.GetInt(CStringFormat("Key%d", i), -1), i);
        ASSERT_EQ(section.GetInt("kEY0", -1), 0);
        ASSERT_TRUE(section.HasItem("CAF\xE9"));
        ASSERT_FALSE(section.HasItem("caf\xC9"));
    }
    EXPECT_EQ(section.GetItemCount(), 201);
}

TEST(IASection, GettersConvertOrFallBack)
{
    const auto inf =
        cInfAnalyzer::FromText("[Ship] { n = -2.9  half = 0.5  big = 4000000000  s = text\n none =", "a.inf");
    const cIASection& ship = inf.GetRootSection().RequireSection("ship");

    EXPECT_EQ(ship.GetInt("n"), -2);
    EXPECT_FALSE(ship.GetBool("half", true));
    EXPECT_EQ(ship.Find<uint32_t>("big"), 4'000'000'000U);
    EXPECT_EQ(ship.GetString("n", "fallback"), "");
    EXPECT_EQ(ship.GetFloat("s", 1), 0);
    EXPECT_EQ(ship.GetFloat("none", 7), 7);
    EXPECT_EQ(ship.RequireItem("n").GetFloat(1), 0);
    EXPECT_EQ(ship.GetSectionOrEmpty("Drive").GetInt("n", 3), 3);

    CString text = "kept";
    EXPECT_FALSE(ship.Read("absent", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(ship.Read("s", text));
    EXPECT_EQ(text, "text");

    EXPECT_THAT([&] { ship.RequireItem("Crew"); },
                ThrowsMessage<cException>(testing::StrEq("Section [Ship] of 'a.inf', line 1, has no item 'Crew'")));
}

// The game keeps a script's path lower-cased; a message names it as a shell on this system finds it.
TEST(ShownFileName, OnDiskTakesTheDisksSpellingOfWhatExists)
{
    Testing::WriteFile("Game_Inf/Levels/TestScript/Story.scp", "");
    const std::filesystem::path program = std::filesystem::current_path();
    const struct
    {
        const char* m_Name;
        const char* m_Shown;
    } cases[] = {{"game_inf\\levels\\testscript\\story.scp", "Game_Inf/Levels/TestScript/Story.scp"},
                 {"game_inf\\levels\\testscript\\parts\\gone.scp", "Game_Inf/Levels/TestScript/parts/gone.scp"},
                 {"game_inf/levels/../levels/testscript/story.scp", "Game_Inf/Levels/TestScript/Story.scp"},
                 {"../outside.scp", "../outside.scp"},
                 {"/elsewhere/x.scp", "/elsewhere/x.scp"}};
    for (const auto& [name, shown] : cases)
    {
        EXPECT_EQ(ShownFileNameOnDisk(name), shown) << name;
        // Relative to a program directory that is not the working one, as the script editor reads it.
        std::filesystem::current_path("Game_Inf");
        EXPECT_EQ(ShownFileNameOnDisk(name, program), shown) << name;
        std::filesystem::current_path(program);
    }
}

// A fault inside an included file is the included file's to mend, however deep its sections lie.
TEST(IASection, ASectionOfAnIncludedFileNamesThatFileAndItsLine)
{
    Testing::WriteFile("Levels/Map/level.inf", "a = 1\n[Solar systems]\n{\n#include \"..\\Vesk.inf\"\n}\n");
    Testing::WriteFile("Levels/Vesk.inf", "; Vesk\n[Vesk]\n{\n    [Entities]\n    {\n"
                                          "        [Haven] { pase = \"planet\" }\n    }\n}\n");
    // Named with back slashes, as data may name it, and told with this platform's.
    const cInfAnalyzer level("Levels\\Map\\level.inf");
    const cIASection& systems = level.GetRootSection().RequireSection("Solar systems");
    const cIASection& haven = systems.RequireSection("Vesk").RequireSection("Entities").RequireSection("Haven");

    EXPECT_EQ(systems.GetFileName(), "Levels/Map/level.inf");
    EXPECT_EQ(systems.GetLine(), 2);
    EXPECT_EQ(ShownFileName(haven.GetFileName()), "Levels/Vesk.inf");
    EXPECT_EQ(haven.GetLine(), 6);
    EXPECT_THAT(
        [&] { haven.RequireItem("Base"); },
        ThrowsMessage<cException>(testing::StrEq("Section [Haven] of 'Levels/Vesk.inf', line 6, has no item 'Base'")));
    EXPECT_THAT(SectionPlace(haven).Str(),
                testing::StartsWith("Levels/Vesk.inf, the section Solar systems/Vesk/Entities/Haven"));
}

TEST(InfAnalyzer, EqualityCountsCaseKindAndOrder)
{
    const cInfAnalyzer base = cInfAnalyzer::FromText("a = 0 b = x [S] {}");
    EXPECT_TRUE(base == cInfAnalyzer::FromText("[S] {} a = 0.0 b = \"x\"", "other.inf"));
    for (const char* other : {"A = 0 b = x [S]", "a = \"\" b = x [S]", "b = x\na = 0 [S]", "a = 0 b = x [s]",
                              "a = 0 b = x", "a = 0, 0 b = x [S]", "a = 0 b = x [S] c = 1"})
        EXPECT_FALSE(base == cInfAnalyzer::FromText(other)) << other;
}

TEST(InfAnalyzer, PrefersAnIndexedTwinUnlessToldNotTo)
{
    Testing::WriteFile("Inf/Ship.inf", "v = 1");
    cInfAnalyzer::FromText("v = 2").WriteBin("Inf/Ship.inf.bin");

    EXPECT_EQ(cInfAnalyzer("inf/ship.inf", cInfLoadOptions::ForTool()).GetRootSection().GetInt("v"), 1);
    EXPECT_FALSE(cDirFinder::Exists());

    const cInfAnalyzer inf("inf\\SHIP.inf");
    EXPECT_EQ(inf.GetRootSection().GetInt("v"), 2);
    EXPECT_EQ(inf.GetFileName(), "inf\\SHIP.inf");

    Testing::WriteFile("Inf/Ship.inf.bin", "v = 3, 4, 5");
    EXPECT_THAT([] { cInfAnalyzer("inf/ship.inf"); }, ThrowsMessage<cFileException>(HasSubstr("ship.inf.bin")));
}

// The folder into which a copy receives a network game's level is its session's own, while an older copy received
// into the program directory's, which a converter run over the data gives binary twins: the index pointed the
// received level at a twin that the session's folder lacked, and the level was refused in every game.
TEST(InfAnalyzer, AServedDirectoryHasTheTwinsThatItHoldsAndNotThoseOfItsNamesakeInTheProgramDirectory)
{
    Testing::WriteFile("Game_Inf/Levels/MPStart/level.inf", "v = 1");
    cInfAnalyzer::FromText("v = 2").WriteBin("Game_Inf/Levels/MPStart/level.inf.bin");
    cDirFinder::Get();
    Os::ServeFromRuntimeDirectory("Game_Inf\\Levels\\MPStart\\", "Received");
    const std::filesystem::path served = Os::RuntimeDirectory() / "Received";
    Testing::WriteFile(served / "Level.inf", "v = 3");
    EXPECT_EQ(cInfAnalyzer("Game_Inf\\Levels\\MPStart\\level.inf").GetRootSection().GetInt("v"), 3);

    // A twin that came with the level is preferred, as the host's index prefers it in the level's own folder.
    cInfAnalyzer::FromText("v = 4").WriteBin(CString((served / "level.inf.bin").string()));
    EXPECT_EQ(cInfAnalyzer("Game_Inf\\Levels\\MPStart\\level.inf").GetRootSection().GetInt("v"), 4);
}

TEST(InfAnalyzer, ASavedTextRewritesItsTwinAndOnlyOneThatExists)
{
    Testing::WriteFile("Lv/level.inf", "v = 1");
    cInfAnalyzer::FromText("v = 2").WriteBin("Lv/level.inf.bin");
    Testing::WriteFile("Lv/alone.inf", "v = 5");

    EXPECT_TRUE(RewriteBinaryTwin("Lv/level.inf"));
    EXPECT_EQ(cInfAnalyzer("Lv/level.inf").GetRootSection().GetInt("v"), 1);
    EXPECT_FALSE(RewriteBinaryTwin("Lv/alone.inf"));
    EXPECT_FALSE(std::filesystem::exists("Lv/alone.inf.bin"));

    // A twin made after the file index, as the converter makes one beside a running game, is found by the next
    // start's index: it is rewritten too.
    Testing::WriteFile("Lv/late.inf", "v = 6");
    cInfAnalyzer::FromText("v = 0").WriteBin("Lv/late.inf.bin");
    EXPECT_TRUE(RewriteBinaryTwin("Lv/late.inf"));
    cDirFinder::Destroy();
    EXPECT_EQ(cInfAnalyzer("Lv/late.inf").GetRootSection().GetInt("v"), 6);

    // A text that does not parse leaves the twin that was written last.
    Testing::WriteFile("Lv/level.inf", "v = 3 = 4");
    EXPECT_THROW(RewriteBinaryTwin("Lv/level.inf"), std::exception);
    EXPECT_EQ(cInfAnalyzer("Lv/level.inf").GetRootSection().GetInt("v"), 1);
}

TEST(IASection, RemovingTheChildrenLeavesAnEmptySectionToFillAgain)
{
    cInfAnalyzer inf = cInfAnalyzer::FromText("[Entities]\n{\nCount = 2\n[A] { x = 1 }\n[B] { }\n}\n[Name] { n = 1 }");
    cIASection& entities = *inf.GetRootSection().GetSection("Entities");
    for (int i = 0; i < 40; ++i)
        entities.AddSection(CStringFormat("Extra%d", i));
    ASSERT_NE(entities.GetSection("Extra39"), nullptr) << "a long list, searched through its index";
    entities.RemoveChildren();
    EXPECT_EQ(entities.GetSectionCount(), 0);
    EXPECT_EQ(entities.GetItemCount(), 0);
    EXPECT_EQ(entities.GetSection("Extra39"), nullptr);
    EXPECT_EQ(entities.GetSection("A"), nullptr);

    entities.AddSection("C").AddItem("y", 2);
    EXPECT_EQ(inf.ToText(), cInfAnalyzer::FromText("[Entities] { [C] { y = 2 } } [Name] { n = 1 }").ToText());
}

TEST(InfAnalyzer, AFailedLoadLeavesTheTree)
{
    Testing::WriteFile("a.inf", "[S]");
    Testing::WriteFile("empty.inf", "");
    cInfAnalyzer inf;
    inf.Load("a.inf");

    EXPECT_THROW(inf.Load("absent.inf"), cFileException);
    EXPECT_THROW(inf.Load("empty.inf"), cFileException);
    EXPECT_THAT([&] { inf.Load("no/a.inf"); },
                ThrowsMessage<cFatalError>(HasSubstr("A no/a.inf-nak kell egy no path-t, de nincs ilyen!")));
    EXPECT_EQ(inf.GetRootSection().RequireSection("S").GetOwner(), &inf);
}

TEST(InfAnalyzer, SaveKeepsTheOldestBackup)
{
    Testing::WriteFile("a.inf", "v = 1 ; by hand");
    cInfAnalyzer inf("A.INF");
    inf.GetRootSection().GetItem("v")->GetValues()[0] = 2;
    inf.Save(true);
    inf.Save(true);

    EXPECT_EQ(Testing::ReadFile("a.inf"), "v = 2\r\n\r\n");
    EXPECT_EQ(Testing::ReadFile("a.inf.back"), "v = 1 ; by hand");
}

TEST(InfAnalyzerServer, KeepsAFilePerGroupUntilItIsRemoved)
{
    cInfAnalyzerServer& server = cInfAnalyzerServer::Get();
    const auto read = [&](const char* file, const char* group) {
        return server.Get(file, group).GetRootSection().GetInt("v");
    };

    EXPECT_THROW(read("a.inf", "One"), cFileException);
    Testing::WriteFile("a.inf", "v = 1");
    EXPECT_EQ(read("a.inf", "One"), 1);

    Testing::WriteFile("a.inf", "v = 2");
    server.Remove("a.inf", "Two");
    EXPECT_EQ(read("A.INF", "ONE"), 1);
    EXPECT_EQ(read("a.inf", "Two"), 2);

    server.Remove("A.inf", "one");
    EXPECT_EQ(read("a.inf", "One"), 2);
}

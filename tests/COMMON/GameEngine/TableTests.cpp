#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/GameEngine/NameGenerator.h"
#include "COMMON/GameEngine/TextServer.h"
#include "COMMON/System/Random.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using testing::StrEq;
using testing::ThrowsMessage;

TEST(Spreadsheet, ReadsAlikeWithEitherLineEnd)
{
    const CString longCell('x', 3000);
    for (const char* lineEnd : {"\r\n", "\n"})
    {
        CString text = "Title\t\"|\t|Name\tPriority \tReady\tname|\"a \"\"b\"\"\nc\"\t2.5\t0\tother\tsurplus||" +
                       longCell + "\t\"\tNo|unfinished";
        text.Replace("|", lineEnd);
        Testing::WriteFile("table.txt", text);

        const cExcelExportReader table("Table.txt");
        EXPECT_EQ(table.GetNumberOfColumns(), 4);
        EXPECT_EQ(table.GetNumberOfRows(), 3);
        EXPECT_EQ(table.GetString(0, "NAME"), "a \"\"b\"\"\nc");
        EXPECT_EQ(table.GetInt(0, "priority"), 2);
        EXPECT_EQ(table.GetFloat(0, 1), 2.5f);
        EXPECT_TRUE(table.GetBool(0, "Ready"));
        EXPECT_EQ(table.GetString(0, 4), "");
        EXPECT_FALSE(table.GetBool(1, "Ready"));
        EXPECT_EQ(table.GetString(2, 0), longCell);
        EXPECT_EQ(table.GetString(2, 1), "");
        EXPECT_FALSE(table.GetBool(2, "Ready"));
        EXPECT_EQ(table.GetInt(0, "Unknown"), 0);
    }
    EXPECT_THROW(cExcelExportReader("missing.txt"), cFileException);
}

TEST(NameGenerator, DrawsAChanceForEachRecordAndAWordForEachWinner)
{
    Testing::WriteFile("inf/NameGenerator.inf", R"(
        [a] { type = "Ship"  chance = 100  quotationmark = 1  name = "Red" }
        [b] { type = "Ship"  chance = 0  name = "Never" }
        [c] { type = "Base"  chance = 100  name = "Fort" }
        [d] { type = "Ship"  chance = 100 }
        [e] { type = "Ship"  chance = 100  name = "0"  name = "1"  name = "2"  Name = "ignored" }
    )");
    cRandom twin;
    for (int i = 0; i < 10; ++i)
    {
        for (int draw = 0; draw < 5; ++draw)
            twin.Next(22, 0, 99);
        EXPECT_EQ(cNameGenerator::Get().GenerateName("Ship"), "\"Red\" " + CString(twin.Next(22, 0, 2)));
    }
    EXPECT_THAT([] { cNameGenerator::Get().GenerateName("ship"); },
                ThrowsMessage<cException>(StrEq("File Error: inf/NameGenerator.inf\nDetail: NameGenerator couldn't "
                                                "find such type as: ship")));
    EXPECT_EQ(RandomGetState(22), twin.GetState(22));

    // A name for this machine's eyes only leaves the shared channel as it was.
    for (int draw = 0; draw < 2 + 5; ++draw)
        twin.Next(3, 0, 99);
    EXPECT_EQ(cNameGenerator::Get().GenerateName("Base", 3), "Fort");
    EXPECT_EQ(cNameGenerator::Get().GenerateName("Ship", 3), "\"Red\" " + CString(twin.Next(3, 0, 2)));
    EXPECT_EQ(RandomGetState(22), twin.GetState(22));
    EXPECT_EQ(RandomGetState(3), twin.GetState(3));
}

TEST(TextServer, FallsBackAndStopsAtAFaultyEntry)
{
    Testing::WriteFile("inf/GameText.inf", R"(
        [Yes] { english = "Yes"  magyar = "Igen"  maxlen = 4 }
        [No]  { english = "No"  long = "Certainly not"  maxlen = 2 }
        [Yes] { english = "Second" }
    )");
    cTextServer& texts = cTextServer::Get();
    EXPECT_THAT([&] { texts.Load("MAGYAR"); }, ThrowsMessage<cException>(StrEq("Invalid GameText entry: No")));
    EXPECT_EQ(texts.GetText("Yes"), "Igen");

    texts.SetDefaultLanguage("English");
    EXPECT_THAT([&] { texts.Load("long"); }, ThrowsMessage<cException>(StrEq("Gametext No is longer than 2 chars!")));
    texts.Load("Magyar");
    EXPECT_EQ(texts.GetText("Yes"), "Igen");
    EXPECT_EQ(texts.GetText("No"), "No");
    EXPECT_EQ(texts.GetTextOrEmpty("yes"), "");
    EXPECT_THAT([&] { texts.GetText("yes"); }, ThrowsMessage<cException>(StrEq("Gametext not found: yes")));
}

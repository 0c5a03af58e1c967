#include "game/GameLogic/LevelServer.h"

#include "COMMON/Datatypes/Exception.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
void WriteLevelList(std::string_view defaultLevel)
{
    Testing::WriteFile("game_inf/levels.inf", "[Main] { defaultlevel = \"" + std::string(defaultLevel) +
                                                  "\" }\n"
                                                  "[First] { name = \"alpha\"\n infofile = \"game_inf/alpha.inf\" }\n"
                                                  "[Second] { name = \"beta\"\n infofile = \"game_inf/beta.inf\" }\n");
}
} // namespace

TEST(LevelServer, LevelsAreNumberedInFileOrderWithTheirFiles)
{
    WriteLevelList("beta");
    Testing::WriteFile("game_inf/alpha.inf", "[Main] { background = \"gfx/alpha.tga\" }\n");
    Testing::WriteFile(
        "game_inf/Description/English.inf",
        "[alpha] { Title = \"The Rim\"\n Description = \"Hold the gate\", \"then the moon\", \"then all\" }\n");

    const cLevelServer server;
    EXPECT_EQ(server.GetLevelCount(), 2);
    EXPECT_EQ(server.GetDefaultLevel(), 1);
    EXPECT_EQ(server.GetLevelName(0), CString("alpha"));
    EXPECT_EQ(server.GetLevelInfoFile(1), CString("game_inf/beta.inf"));
    EXPECT_EQ(server.GetLevelBackground(0), CString("gfx/alpha.tga"));
    EXPECT_EQ(server.GetLevelTitle(0), CString("The Rim"));
    EXPECT_EQ(server.GetLevelDescription(0), CString("Hold the gate, then the moon, then all"));
    EXPECT_THROW(server.GetLevelName(2), cFileException);
    EXPECT_THROW(server.GetLevelName(-1), cFileException);
}

TEST(LevelServer, DefaultThatNamesNoLevelIsMinusOne)
{
    WriteLevelList("gamma");
    EXPECT_EQ(cLevelServer().GetDefaultLevel(), -1);
}

TEST(LevelServer, ListsOfAnotherShapeAreRefused)
{
    for (const char* list : {"[First] { name = \"a\"\n infofile = \"a.inf\" }\n",
                             "[Main] { defaultlevel = \"a\" }\n[Main] { defaultlevel = \"b\" }\n",
                             "[Main] { defaultlevel = \"a\" }\n[First] { infofile = \"a.inf\" }\n",
                             "[Main] { defaultlevel = \"a\" }\n[First] { name = \"a\" }\n"})
    {
        Testing::WriteFile("game_inf/levels.inf", list);
        EXPECT_THROW(cLevelServer(), cException) << list;
    }
}

TEST(LevelServer, DescriptorIsTwentyBytesAndReadsBack)
{
    WriteLevelList("alpha");
    const cLevelServer server;
    server.ReadLevelDescriptor(0); // none yet: nothing happens
    server.WriteLevelDescriptor(0);
    const std::string bytes = Testing::ReadFile("inf/alpha.level");
    EXPECT_EQ(bytes, std::string("LevelDescriptor\0\1\0\0\0", 20));
    server.ReadLevelDescriptor(0);
}

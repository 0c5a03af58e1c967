#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/MemoryFile.h"
#include "tests/Support/FullDisk.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ElementsAre;
using Testing::ReadFile;
using testing::StrEq;
using testing::ThrowsMessage;
using Testing::WriteFile;

TEST(File, ModesDecideWhatBecomesOfAnExistingFile)
{
    const std::pair<unsigned, const char*> cases[] = {{cFile::WRITE, "x"},
                                                      {cFile::WRITE | cFile::NOTRUNCATE, "xld"},
                                                      {cFile::WRITE | cFile::APPEND | cFile::NOTRUNCATE, "oldx"}};
    for (const auto& [mode, expected] : cases)
    {
        WriteFile("Data/File.bin", "old");
        cFile("DATA\\file.BIN", mode).WriteText("x");
        EXPECT_EQ(ReadFile("Data/File.bin"), expected);
    }
    EXPECT_THROW(cFile("data/file.bin", cFile::WRITE | cFile::EXCLUSIVE), cFileOpenException);
    EXPECT_THROW(cFile("absent", cFile::WRITE | cFile::NOCREATE), cFileOpenException);
}

TEST(File, ABackupKeepsTheOldestCopyAndIsNotMadeForAppending)
{
    WriteFile("a", "first");
    cFile("a", cFile::WRITE | cFile::APPEND | cFile::NOTRUNCATE, true).Close();
    EXPECT_FALSE(FileExists("a.back"));

    cFile("a", cFile::WRITE, true).WriteText("second");
    cFile("a", cFile::WRITE, true).WriteText("third");
    EXPECT_EQ(ReadFile("a"), "third");
    EXPECT_EQ(ReadFile("a.back"), "first");
}

TEST(File, FailuresNameTheFileAndTheCause)
{
    WriteFile("d/a", "x");
    WriteFile("empty", "");
    cFile file("d/a", cFile::INMEMORY);

    EXPECT_THAT([&] { file.Open("empty", cFile::READ); },
                ThrowsMessage<cFileOpenException>(StrEq("File Error: d/a\nDetail: cFile was already open")));
    // A name from data may use either slash; the user is told it in this platform's form.
    EXPECT_THAT([] { cFile("d\\b", cFile::INMEMORY); },
                ThrowsMessage<cFileException>(StrEq("File Error: d/b\nDetail: No such file or directory")));
    EXPECT_THROW(file.WriteText("x"), cFileException);
    EXPECT_THROW(cFile("empty", cFile::INMEMORY), cFileException);
    EXPECT_THROW(cFile("d", cFile::READ), cFileOpenException);
    EXPECT_THROW(cFile("/dev/full", cFile::WRITE).WriteText("x"), cFileException);
}

TEST(File, TheEndIsAnErrorOnlyThroughAHandle)
{
    WriteFile("a", "abcd");
    char buffer[8];

    cFile memory("a", cFile::INMEMORY);
    memory.Seek(-5, cFile::FROM_CURRENT);
    EXPECT_EQ(memory.Tell(), 0);
    memory.Seek(-1, cFile::FROM_END);
    EXPECT_EQ(memory.Read(buffer, sizeof(buffer)), 1U);
    memory.Seek(10);
    EXPECT_EQ(memory.Read(buffer, sizeof(buffer)), 0U);

    cFile handle("a", cFile::READ);
    EXPECT_EQ(handle.Read(buffer, sizeof(buffer)), 4U);
    EXPECT_TRUE(handle.IsEOF());
    EXPECT_EQ(handle.Read(buffer, 0), 0U);
    EXPECT_THROW(handle.Read(buffer, 1), cFileException);
    EXPECT_THROW(handle.Seek(-1), cFileException);
}

TEST(File, ReadsExactlyTheBytesAskedForOrRefusesBeforeAllocating)
{
    WriteFile("a", "abcd");
    for (const unsigned mode : {cFile::READ, cFile::INMEMORY})
    {
        cFile file("a", mode);
        file.Seek(1);
        EXPECT_EQ(AsText(file.ReadBytes(2)), "bc");
        EXPECT_THROW(file.ReadBytes(2), cFileException);
        EXPECT_THROW(file.ReadBytes(SIZE_MAX / 2), cFileException);
        EXPECT_EQ(AsText(file.ReadBytes(1)), "d");
    }
}

TEST(File, ReadsStringsAndLinesOfAnyLength)
{
    const std::string longLine(1021, 'x');
    WriteFile("a", "ab\0"s + longLine + "\r\n" + longLine + longLine + "\n\nlast\r\nunfinished");
    for (const unsigned mode : {cFile::READ, cFile::INMEMORY})
    {
        cFile file("a", mode);
        EXPECT_EQ(file.ReadString(), "ab");
        for (const std::string& line : {longLine, longLine + longLine, ""s, "last"s, ""s})
            EXPECT_EQ(file.ReadLine(), line);
        EXPECT_TRUE(file.IsEOF());
    }
}

TEST(File, SerializesBothWaysAndPatchesInPlace)
{
    char bytes[] = "abc";
    cFile file("a", cFile::WRITE);
    file.Serialize(bytes, 3);
    file.WriteAt(1, "X", 1);
    file.WriteText("d");
    file.Close();
    EXPECT_EQ(ReadFile("a"), "aXcd");

    file.Open("a", cFile::READ);
    file.Serialize(bytes, 3);
    EXPECT_STREQ(bytes, "aXc");
    EXPECT_THROW(file.Serialize(bytes, 3), cFileException);
}

TEST(File, ABackupThatDoesNotFitLeavesNothingBehind)
{
    const std::string old(1000, 'x');
    WriteFile("a", old);
    {
        const cFullDisk disk(100);
        EXPECT_THROW(cFile::SaveWhole("a", AsBytes("new"), true), cFileException);
    }
    EXPECT_EQ(ReadFile("a"), old);
    EXPECT_FALSE(FileExists("a.back"));
}

TEST(MemoryFile, WorkThatAnExceptionCutsShortIsNotWritten)
{
    WriteFile("a", "old");
    const auto writeHalf = [] {
        cMemoryFile file("a", cMemoryFile::WRITE);
        file.GetWriter().WriteBytes("half");
        throw cException("failed");
    };

    EXPECT_THROW(writeHalf(), cException);
    EXPECT_EQ(ReadFile("a"), "old");
}

TEST(MemoryFile, WritesOnClosingAndReadsWithinBounds)
{
    cMemoryFile("a", cMemoryFile::WRITE).GetWriter().Write<uint16_t>(7);

    cMemoryFile file("a");
    EXPECT_EQ(file.GetReader().Read<uint16_t>(), 7);
    file.Rewind();
    EXPECT_THROW(file.GetReader().Read<uint32_t>(), cFileException);
    EXPECT_THROW(cMemoryFile("no/a", cMemoryFile::WRITE).Close(), cFileException);
}

TEST(FileFunctions, TellFilesFromDirectories)
{
    CreateDirectoryPath("Save");
    CreateDirectoryPath("SAVE\\Sub");
    CreateDirectoryPath("save");
    EXPECT_THAT([] { CreateDirectoryPath("x/y"); }, ThrowsMessage<cException>(StrEq("Can't create x/y directory!")));

    WriteFile("Save/locked", "abc");
    fs::permissions("Save/locked", fs::perms::owner_read);
    EXPECT_EQ(GetFileSize("save/LOCKED"), 3);
    EXPECT_FALSE(FileExists("Save"));

    WriteFile("Save/old.sav", "");
    fs::last_write_time("Save/old.sav", fs::last_write_time("Save/locked") - std::chrono::hours(1));
    EXPECT_EQ(CompareFileTimes(GetFileTimes("save/old.sav")->m_LastWrite, GetFileTimes("save/locked")->m_LastWrite),
              -1);

    DeleteFilesOfDirectory("save\\");
    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator("Save"), {}), ElementsAre("Save/Sub"));
    EXPECT_FALSE(GetFileTimes("save/old.sav"));
}

TEST(FileName, NamesFromDataStayWhereTheProgramPutsThem)
{
    struct sCase
    {
        const char* m_Name;
        bool m_Plain;
        bool m_Below;
    };
    const sCase cases[] = {
        {"Tarrow", true, true},       {"ship.inf", true, true},  {"gfx/planet/earth.bmod", false, true},
        {"gfx\\planet", false, true}, {"", false, true},         {"..", false, false},
        {"a..b", false, false},       {"../up", false, false},   {"gfx/../../up", false, false},
        {"/root", false, false},      {"\\share", false, false}, {"c:file", false, false},
        {"gfx/c:", false, false}};
    for (const auto& [name, plain, below] : cases)
    {
        EXPECT_EQ(IsPlainFileName(name), plain) << name;
        EXPECT_EQ(IsPathBelowFolder(name), below) << name;
    }
}

TEST(FileName, SplitsAPath)
{
    const auto parts = [](const cFileName& name) {
        return name.GetDirectory() + "|" + name.GetFileName() + "|" + name.GetName() + "|" + name.GetExtension();
    };

    const std::pair<const char*, const char*> cases[] = {{"C:/Data/Tex.DDS", "c:\\data\\|tex.dds|tex|dds"},
                                                         {"dir.old\\file", "dir.old\\|file||"},
                                                         {"a.tar.gz", "|a.tar.gz|a.tar|gz"},
                                                         {"c:.cfg", "c:|.cfg||cfg"},
                                                         {"dir/", "dir\\|||"}};
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(parts(cFileName(path)), expected);

    cFileName name("Dir/a.x");
    name.SetFileName("New.Y");
    EXPECT_EQ(name.GetFullPath() + name.GetExtension(), "dir\\New.YY");
}

TEST(FileFinder, MatchesWithoutCaseInAFixedOrder)
{
    for (const char* name : {"Gfx/b.TGA", "Gfx/A.tga", "Gfx/_a.tga.bin", "Gfx/plain", "Gfx/sub/c.tga"})
        WriteFile(name, "");
    const auto list = [](const char* directory, const char* pattern) {
        CString names;
        cFileFinder finder(directory, pattern);
        for (CString name; finder.FindNext(name);)
            names += name + (finder.IsDirectory() ? "/ " : " ");
        return names;
    };

    EXPECT_EQ(list("gfx\\", "*.*"), "./ ../ A.tga b.TGA plain sub/ _a.tga.bin ");
    EXPECT_EQ(list("gfx/", "*.tga"), "A.tga b.TGA ");
    EXPECT_EQ(list("", "gfx/?a*a*"), "_a.tga.bin ");
    EXPECT_EQ(list("", "g*"), "Gfx/ ");
    EXPECT_EQ(list("absent/", "*.*"), "");
}

TEST(DirFinder, AnswersFromOneScan)
{
    WriteFile("Game_Inf/Bases/Ship.INF", "");
    fs::create_directory_symlink("..", "Game_Inf/Loop");
    fs::create_directory_symlink("Game_Inf/Bases", "Link");
    cDirFinder& index = cDirFinder::Get();
    WriteFile("late.tga", "");

    for (const char* path : {"game_inf/bases/ship.inf", "GAME_INF\\BASES/SHIP.INF", "link/ship.inf"})
        EXPECT_TRUE(index.Resolve(path)) << path;
    for (const char* path : {"./game_inf/bases/ship.inf", "game_inf//bases/ship.inf", "game_inf", "late.tga"})
        EXPECT_FALSE(index.Resolve(path)) << path;

    index.AddFile("Late.tga");
    EXPECT_TRUE(index.Resolve("late.TGA"));

    index.Rescan("game_inf");
    EXPECT_TRUE(index.Resolve("game_inf/bases/ship.inf"));
    EXPECT_FALSE(index.Resolve("link/ship.inf"));
}

#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/Platform/Os/SafeFile.h"
#include "COMMON/Platform/Os/SettingsStore.h"
#include "tests/Support/FullDisk.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <vector>

#include <optional>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::ReadFile;
using Testing::WriteFile;

TEST(PathResolver, TakesEitherSlashAndAnyCaseButPrefersTheExactName)
{
    WriteFile("Game_Inf/Levels/One.inf", "");
    WriteFile("Game_Inf/twin.inf", "");
    WriteFile("Game_Inf/TWIN.inf", "");

    const std::pair<const char*, const char*> cases[] = {
        {"game_inf\\LEVELS/one.INF", "Game_Inf/Levels/One.inf"},
        {"game_inf/twin.inf", "Game_Inf/twin.inf"},
        {"game_inf/Twin.inf", "Game_Inf/TWIN.inf"},
        {"game_inf/levels/../twin.inf", "Game_Inf/Levels/../twin.inf"},
        {"GAME_INF\\New\\Save.dat", "Game_Inf/New/Save.dat"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Os::ResolvePath(name), expected) << name;
    EXPECT_EQ(Os::ResolvePath(fs::absolute("game_inf").string()), fs::absolute("Game_Inf"));
}

TEST(PathResolver, AServedDirectoryIsTheSessionsOwnAndWhatLiesBesideItIsTheProgramDirectorys)
{
    WriteFile("Game_Inf/Races.inf", "");
    WriteFile("Game_Inf/Levels/Other/level.inf", "");
    Os::ServeFromRuntimeDirectory("Game_Inf\\Levels\\MPStart\\", "Received");
    const fs::path served = Os::RuntimeDirectory() / "Received";
    WriteFile(served / "Level.inf", "");

    const std::pair<const char*, fs::path> cases[] = {
        {"game_inf\\levels\\mpstart\\level.inf", served / "Level.inf"},
        {"Game_Inf/Levels/MPStart/", served / ""},
        {"./Game_Inf/Levels/Other/../MPStart/new.inf", served / "new.inf"},
        {"Game_Inf/Levels/MPStart/../../races.inf", "Game_Inf/Races.inf"},
        {"Game_Inf/Levels/MPStart/../Other/level.inf", "Game_Inf/Levels/Other/level.inf"},
        {"Game_Inf/Levels/MPStarted/level.inf", "Game_Inf/Levels/MPStarted/level.inf"},
        {"Game_Inf/Levels/Other/level.inf", "Game_Inf/Levels/Other/level.inf"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Os::ResolvePath(name), expected) << name;

    // Another session has a folder of its own.
    const fs::path other = fs::absolute("other-session");
    fs::create_directory(other);
    fs::permissions(other, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", other.c_str(), true);
    EXPECT_EQ(Os::ResolvePath("Game_Inf/Levels/MPStart/level.inf"), Os::RuntimeDirectory() / "Received/level.inf");
    EXPECT_NE(Os::RuntimeDirectory(), served.parent_path());
}

TEST(PathResolver, CachedListingFollowsTheDirectory)
{
    WriteFile("data/Old.inf", "");
    fs::last_write_time("data", fs::file_time_type::clock::now() - 1h);
    ASSERT_EQ(Os::ResolvePath("data/old.inf"), "data/Old.inf");

    fs::rename("data/Old.inf", "data/New.inf");

    EXPECT_EQ(Os::ResolvePath("data/new.inf"), "data/New.inf");
    EXPECT_EQ(Os::ResolvePath("data/old.inf"), "data/old.inf");
}

TEST(SafeFile, ReplacesThroughALinkAndKeepsPermissions)
{
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write;
    WriteFile("save.dat", "old");
    fs::permissions("save.dat", permissions);
    fs::create_symlink("save.dat", "link.dat");

    Os::ReplaceFile("link.dat", "new");

    EXPECT_EQ(ReadFile("save.dat"), "new");
    EXPECT_TRUE(fs::is_symlink("link.dat"));
    EXPECT_EQ(fs::status("save.dat").permissions(), permissions);
}

TEST(SafeFile, FullDiskLeavesTheOldFileAndNothingElse)
{
    WriteFile("save.dat", "old");
    {
        const cFullDisk disk(100);
        Os::cSafeFile file("save.dat");
        EXPECT_THROW(file.Write(std::string(1000, 'x')), std::system_error);
        EXPECT_THROW(file.Commit(), std::system_error);
    }
    EXPECT_EQ(ReadFile("save.dat"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
}

TEST(SafeFile, KilledWriterLeavesTheOldFile)
{
    WriteFile("save.dat", "old");
    Testing::cChildProcess writer([] {
        Os::cSafeFile file("save.dat");
        file.Write("half of the new");
        return std::raise(SIGKILL);
    });

    EXPECT_EQ(writer.Wait(), 128 + SIGKILL);
    EXPECT_EQ(ReadFile("save.dat"), "old");
}

TEST(SafeFile, RefusesWhatItMustNotReplace)
{
    WriteFile("folder/protected.dat", "old");
    fs::permissions("folder/protected.dat", fs::perms::owner_read);

    for (const char* target : {"folder/protected.dat", "folder", "missing/file.dat"})
        EXPECT_THROW(Os::ReplaceFile(target, "new"), std::system_error) << target;
    EXPECT_EQ(ReadFile("folder/protected.dat"), "old");
}

TEST(SettingsStore, AnyTextSurvivesARestart)
{
    const std::string awkward = "a=b\\n\r\n\xE9 ";
    Os::cSettingsStore store("Test");
    store.Set("Volume", "80");
    store.Set(awkward, awkward);
    store.Save();

    const Os::cSettingsStore reloaded("Test");
    EXPECT_EQ(reloaded.Find("Volume"), "80");
    EXPECT_EQ(reloaded.Find(awkward), awkward);
    EXPECT_EQ(Os::cSettingsStore("Other").Find("Volume"), std::nullopt);
}

TEST(SettingsStore, DamagedLinesArePassedOver)
{
    WriteFile(Os::cSettingsStore("Test").GetPath(), "\xFF\x01 rubbish\nGamma=5\r\nName=ends in \\");

    const Os::cSettingsStore store("Test");
    EXPECT_EQ(store.Find("Gamma"), "5");
    EXPECT_EQ(store.Find("Name"), "ends in \\");
}

TEST(Directories, WithoutARuntimeDirectoryEachHomeAndDisplayHasAFolderOfItsOwn)
{
    const auto tagWith = [](const char* home, const char* display) {
        setenv("HOME", home, 1);
        setenv("DISPLAY", display, 1);
        return Os::SessionTag();
    };
    std::vector<std::pair<const char*, std::optional<std::string>>> before;
    for (const char* variable : {"HOME", "DISPLAY", "XDG_RUNTIME_DIR"})
    {
        const char* value = std::getenv(variable);
        before.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
    }
    const std::string first = tagWith("/home/ann", ":1");
    EXPECT_EQ(tagWith("/home/ann", ":1"), first);
    EXPECT_NE(tagWith("/home/ann", ":2"), first);
    EXPECT_NE(tagWith("/home/bob", ":1"), first);
    EXPECT_NE(tagWith("/home/ann:", "1"), first) << "the values are kept apart";
    EXPECT_TRUE(first.starts_with(std::to_string(geteuid()) + "-"));

    unsetenv("XDG_RUNTIME_DIR");
    tagWith("/home/ann", ":1");
    const fs::path annsFolder = Os::RuntimeDirectory();
    tagWith("/home/bob", ":1");
    EXPECT_NE(Os::RuntimeDirectory(), annsFolder);
    EXPECT_EQ(annsFolder.filename(), "brellomont-" + first);
    fs::remove(annsFolder);
    fs::remove(Os::RuntimeDirectory());
    for (const auto& [variable, value] : before)
        value ? setenv(variable, value->c_str(), 1) : unsetenv(variable);
}

TEST(Directories, RuntimeDirectoryThatOthersCanEnterIsRefused)
{
    fs::permissions(Os::RuntimeDirectory(), fs::perms::others_all, fs::perm_options::add);
    EXPECT_THROW(Os::RuntimeDirectory(), std::system_error);
}

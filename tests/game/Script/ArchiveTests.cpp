#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/System/Version.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptArchive.h"
#include "game/Script/ScriptFunctions.h"
#include "game/Script/ScriptStateXml.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace ScriptTexts;
using namespace std::literals;

namespace
{
std::string Save(cTestWorld& world, const CString& companion = {})
{
    cByteWriter writer;
    cScriptArchive::SaveState(world.Main(), writer);
    if (!companion.IsEmpty())
        cScriptArchive::WriteCompanion(world.Main(), companion, cScriptArchive::eFolder::SAVES);
    return std::string(AsText(writer.GetBytes()));
}

void Load(cTestWorld& world, std::string_view bytes, const cScriptArchive::cCompanionPlaces& places = {},
          int version = cVersion::SAVE_VERSION)
{
    cByteReader reader(bytes, "save");
    cScriptArchive::LoadState(world.Main(), reader, version, places);
    EXPECT_TRUE(reader.IsAtEnd());
}

/// The section as a program of an earlier version wrote it, which tells where it kept the companion in the byte after
/// the main record's two texts: 1 beside the save under its name without the extension, 0 in the folder Save.
std::string AsEarlier(std::string section, char place)
{
    const size_t at = section.find('\0', section.find('\0') + 1) + 1;
    EXPECT_EQ(section.at(at), '\2');
    section[at] = place;
    return section;
}

std::string When(int seconds, const std::string& statements)
{
    return Element("Commands", Condition("GETTIMER('t') >= " + std::to_string(seconds)) + statements);
}

void RunMission(cTestWorld& world)
{
    WriteScript("part.scp", When(2, Say("included", 2)));
    WriteScript("sub.scp", StartTimer("t", 0) + Say("sub", 3) + When(3, "<Return/>"));
    world.Run(Element("InitVariables", Set("%n", "0") + StartTimer("t", 7)) + Set("%n", "%n + 1", 0) +
              Log("STR(%n) + ' <\xC3\xA9>'", 4) + "<Include>part.scp</Include>" +
              When(1, Element("RunScript Lifetime='2'", "sub.scp")) + Element("Switch", When(3, Say("branch"))) +
              Element("OnDeath", Log("$OnDeathGroupID")) +
              Element("Select Lifetime='2'", Parameter("selecttype", "'squad'") + Log("$SelectEntityID")) +
              When(5, Destruct("gone") + Log("STR(GETTIMERREMAINING('t'))", 0)) + When(7, "<Return/>"));
}
} // namespace

TEST(ScriptArchive, ScriptSavedAtAnyTickGoesOnAsTheUnsavedOne)
{
    constexpr int TICKS = 10;
    for (int savedAt = 0; savedAt < TICKS; ++savedAt)
    {
        std::optional<cTestWorld> world(std::in_place);
        world->Add(eSelectKind::Squad, "a");
        RunMission(*world);
        world->Tick(savedAt);
        const std::string saved = Save(*world);
        const std::string expectedLog = world->Tick(TICKS - savedAt);
        const std::string expectedEnd = Save(*world);

        world.emplace();
        world->Add(eSelectKind::Squad, "a");
        world->Run(Say("replaced", 0));
        Load(*world, saved);
        EXPECT_EQ(Save(*world), saved) << savedAt;
        EXPECT_EQ(world->Tick(TICKS - savedAt), expectedLog) << savedAt;
        EXPECT_EQ(Save(*world), expectedEnd) << savedAt;
    }
}

TEST(ScriptArchive, WaitingScriptsResumeAtOnceAndKeepTheirCallers)
{
    WriteScript("outer.scp", Say("outer", 0) +
                                 Element("Switch", "<CallScript>inner.scp</CallScript>" + Say("resumed")) +
                                 Say("once"));
    WriteScript("inner.scp", "");
    cTestWorld world;
    world.Run("<RunScript>inner.scp</RunScript><RunScript>outer.scp</RunScript>");
    world.Tick();

    Load(world, Save(world));

    const auto scripts = world.Main().GetSubScripts();
    ASSERT_EQ(scripts.size(), 3u);
    EXPECT_EQ(scripts[1]->GetCaller(), &world.Main());
    EXPECT_EQ(scripts[2]->GetCaller(), scripts[1].get());
    EXPECT_TRUE(scripts[2]->DoesCallerWait());
    EXPECT_EQ(world.Tick(2), "resumed once|outer resumed");
}

TEST(ScriptArchive, RecordHasItsFixedLayout)
{
    // The first flag tells that the save's companion lies beside it under its whole name, tied to it.
    const std::string record = "main.scp\0<Script>\r\n</Script>\0"s + "\2\1\0\0\0\1"s + "\1\0\0\0\0\0\0\0\0\0\0\0"s +
                               "\1\0\0\0t\0\0\0\x40\x40\1\0\1\0\0\0\0\0\x80\x3F"s + "\0\0\0\0"s +
                               "\1\0\0\0^B\0\3\0\0\0\1"s + "\0\0\0\0"s;
    cTestWorld world;
    EXPECT_EQ(Save(world), "\0"s);
    world.Run(StartTimer("T", 3) + Set("^b", "TRUE"));
    world.Tick(2);
    EXPECT_EQ(Save(world), record + "\xFF\xFF\xFF\xFF");

    Load(world, "\0"s);
    EXPECT_FALSE(world.Main().IsRunning());
    Load(world, record, {}, 9);
    EXPECT_EQ(world.Variable("^b"), "True");
}

TEST(ScriptArchive, StateTextHasItsFixedFormAndReadsBack)
{
    cTestWorld world;
    world.Run("<callscript>x</callscript><switch Lifetime='-2'><condition>1 &lt; 2 &amp;</condition><return/></switch>"
              "<select><parameter "
              "Value='&quot;&apos;&#9;&#10;\xC3\xA9\xE2\x82\xAC'>\xC3\x89</parameter><initunitscript/></select>"
              "<command>Log<parameter>Text</parameter></command>");
    world.Tick();

    const CString xml = GetStateXml(world.Main().GetTree());
    EXPECT_EQ(xml,
              "<Script>\r\n<Switch CallScriptNode=\"1\"  Lifetime=\"-2\" >\r\n"
              "<Condition Lifetime=\"1\" >1 &lt; 2 &amp;\r\n</Condition><Return Lifetime=\"1\" ></Return>\r\n</Switch>"
              "<Select Lifetime=\"1\" >\r\n<Parameters>\r\n"
              "<Parameter Value=\"&quot;&apos;&#9;&#10;&#233;&#8364;\">&#233;</Parameter>\r\n</Parameters>\r\n"
              "<InitUnitScript Lifetime=\"1\" ></InitUnitScript></Select>\r\n"
              "<Command Lifetime=\"1\" >Log\r\n<Parameters>\r\n<Parameter Value=\"Not Found\">text</Parameter>\r\n"
              "</Parameters>\r\n</Command>\r\n</Script>");
    Load(world, Save(world));
    EXPECT_EQ(GetStateXml(world.Main().GetTree()), xml);
}

TEST(ScriptArchive, CompanionFileWinsUnlessItIsMissing)
{
    WriteScript("Save/one.scp", "");
    WriteScript("sub.scp", "");
    cTestWorld world;
    world.Run(Say("saved", 0) + "<RunScript>sub.scp</RunScript>");
    world.Tick();
    const std::string saved = Save(world, "Save\\one.scp");
    // One that cannot be written is a failed save.
    EXPECT_THROW(cScriptArchive::WriteCompanion(world.Main(), "no folder\\one.scp", cScriptArchive::eFolder::ELSEWHERE),
                 cFileException);
    EXPECT_FALSE(std::filesystem::exists("no folder/one.scp"));

    // What is wrong in it is told of it, not of the level's script, whose lines are others.
    CString text = Testing::ReadFile("Save/one.scp");
    text.Replace("saved", "edited");
    text.Replace("</Script>", "<Command>NoSuchCommand</Command></Script>");
    Testing::WriteFile("Save/one.scp", text);
    const cLogCapture log(ScriptLog);
    Load(world, saved, {"Save\\one.scp", {}});
    EXPECT_EQ(world.Tick(), "edited");
    EXPECT_EQ(world.Main().GetFileName().GetFullPath(), "main.scp");
    const auto line = std::ranges::count(text.View().substr(0, text.Find("<Command>NoSuchCommand")), '\n') + 1;
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::StartsWith("Save/one.scp, line " + std::to_string(line) +
                                                                         ": Script command not found")));

    Load(world, saved, {"Save\\two.scp", {}});
    EXPECT_EQ(world.Tick(), "saved");
}

TEST(ScriptArchive, ASaveRunsOnlyItsOwnCompanionWhereItsProgramKeptIt)
{
    // A save of today keeps its companion beside itself under its whole name, tied to it: one that another save of
    // that name left, or a script that lies there by chance, is never run. A save of the version before finds its own
    // under its name without the extension, an older one in Save, where they lay, but never a tied one there, which
    // is the companion of a save of today.
    cTestWorld world;
    world.Run(Say("saved", 0));
    world.Tick();
    const std::string saved = Save(world, "own.scp");
    CString own = Testing::ReadFile("own.scp");
    own.Replace("saved", "own");
    world.Run(Say("another", 0));
    world.Tick();
    Save(world, "another.scp");

    struct cCase
    {
        const char* m_What;
        char m_Place;
        const char* m_Beside;
        const char* m_Runs;
        bool m_EarlierPlacesTied = false;
    };
    const cCase cases[] = {
        {"a save with its own", '\2', "own.scp", "own"},
        {"a save with another's", '\2', "another.scp", "saved"},
        {"a save with a script of no save", '\2', "plain", "saved"},
        {"a save with none beside it", '\2', nullptr, "saved"},
        {"a save of the version before", '\1', "own.scp", "without extension"},
        {"an older save", '\0', "own.scp", "in Save"},
        {"a save of the version before with a save of today's", '\1', nullptr, "saved", true},
        {"an older save with a save of today's", '\0', nullptr, "saved", true},
    };
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(test.m_What);
        std::filesystem::remove_all("games");
        std::filesystem::remove_all("Save");
        WriteScript("games/one.scp", Say("without extension", 0));
        WriteScript("Save/one.scp", Say("in Save", 0));
        if (test.m_EarlierPlacesTied)
            for (const char* earlier : {"games/one.scp", "Save/one.scp"})
                Testing::WriteFile(earlier, own.View());
        if (test.m_Beside && std::string_view(test.m_Beside) == "plain")
            WriteScript("games/one.dat.scp", Say("plain", 0));
        else if (test.m_Beside)
            Testing::WriteFile("games/one.dat.scp", std::string_view(test.m_Beside) == "own.scp"
                                                        ? own.View()
                                                        : Testing::ReadFile("another.scp"));
        Load(world, test.m_Place == '\2' ? saved : AsEarlier(saved, test.m_Place),
             {"games\\one.dat.scp", "games\\one.scp", "Save\\one.scp"});
        EXPECT_EQ(world.Tick(), test.m_Runs);
    }
}

TEST(ScriptArchive, StateTextOfTheSaveIsNamedAsSavedWhereNoCompanionLies)
{
    cTestWorld world;
    world.Run(Say("saved", 0));
    world.Tick();
    std::string saved = Save(world);
    const size_t end = saved.find("</Script>");
    ASSERT_NE(end, std::string::npos);
    saved.insert(end, "<Command>NoSuchCommand</Command>");

    const cLogCapture log(ScriptLog);
    Load(world, saved);
    const auto line = std::count(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(end), '\n') + 1;
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::StartsWith("main.scp as saved in save, line " +
                                                                         std::to_string(line) + ": Script command")));
    EXPECT_EQ(world.Main().GetFileName().GetFullPath(), "main.scp");
    EXPECT_EQ(world.Tick(), "saved");
}

TEST(ScriptArchive, DamagedSectionIsRefusedAndLeavesNothingRunning)
{
    cTestWorld world;
    RunMission(world);
    world.Tick(2);
    const std::string saved = Save(world);
    std::vector damaged{Repeated("a\0\0"s + std::string(30, '\0') + "\1\0\0\0"s, 100000)};
    for (size_t size = 0; size < saved.size(); size += 7)
        damaged.push_back(saved.substr(0, size));

    for (const std::string& bytes : damaged)
    {
        EXPECT_THROW(Load(world, bytes), cFileException);
        EXPECT_EQ(world.Tick(), "");
    }
}

TEST(ScriptArchive, AWeightedChoiceGoesOnAfterALoadAsWithoutIt)
{
    cTestWorld world;
    world.Run(StartTimer("t", 0));
    cRndSelect& choice = world.Main().GetRegistry().GetRndSelect();
    choice.Offer(3);
    choice.Offer(2);
    const std::string saved = Save(world);

    cTestWorld loaded;
    loaded.Run(Say("replaced", 0));
    Load(loaded, saved);
    const cRndSelect& restored = loaded.Main().GetRegistry().GetRndSelect();
    EXPECT_EQ(restored.GetCount(), 2);
    EXPECT_EQ(restored.GetWeightSum(), 5);
}

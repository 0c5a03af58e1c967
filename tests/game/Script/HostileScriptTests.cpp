#include "COMMON/Expression/AffordableXml.h"
#include "game/Script/ScriptContext.h"
#include "game/Script/ScriptTree.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <gmock/gmock.h>

#include <chrono>

using namespace ScriptTexts;
using namespace std::literals;
using testing::HasSubstr;

namespace
{
// A quadratic read of such a token takes minutes even in an optimised build; a sanitized one reads every byte some
// ten times slower, so it is held to a looser bound that still tells one from the other.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr auto LARGE_TOKEN_TIME = 60s;
#else
constexpr auto LARGE_TOKEN_TIME = 2s;
#endif

std::string Nested(const std::string& name, const std::string& content, int depth)
{
    return Repeated("<" + name + ">", depth) + content + Repeated("</" + name + ">", depth);
}
} // namespace

TEST(HostileScript, MayDestroyItselfAnywhereInAWalk)
{
    const std::string restart = Say("before") + "<Command>RestartLevel</Command>" + Say("after");
    WriteScript("sub.scp", restart);
    WriteScript("handler.scp", Element("OnDeath", Say("sub")));
    const std::string scripts[] = {
        restart, Element("Select", Element("Select", restart) + Say("after")), "<CallScript>sub.scp</CallScript>",
        "<RunScript>handler.scp</RunScript>" + StartTimer("t", 0) + Element("OnDeath", restart) +
            Element("OnDeath", Say("after")) +
            Element("Commands", Condition("GETTIMER('t') = 1") + Destruct("a") + Say("after"))};
    for (const std::string& script : scripts)
    {
        cTestWorld world;
        world.Add(eSelectKind::Squad, "a");
        world.Add(eSelectKind::Squad, "b");
        world.Run(script);
        EXPECT_THAT(world.Tick(3), testing::MatchesRegex("\\|?before\\|+")) << script;
    }
}

TEST(HostileScript, CalledScriptOutlivesItsCaller)
{
    WriteScript("sub.scp",
                StartTimer("t", 0) + Element("Commands", Condition("GETTIMER('t') = 1") + Say("done") + "<Return/>"));
    cTestWorld world;
    auto group = std::make_unique<CScript>(world);
    group->Start("<Script><CallScript>sub.scp</CallScript></Script>", "group.scp");
    world.Tick();

    group.reset();
    EXPECT_EQ(world.Main().GetSubScripts()[0]->GetCaller(), nullptr);
    EXPECT_EQ(world.Tick(), "done");
}

TEST(HostileScript, RunawaysMeetALimitAndTheGameGoesOn)
{
    const std::string dying = StartTimer("t", 0) + Element("Commands", Condition("GETTIMER('t') = 1") + Destruct("a"));
    for (int level = 0; level < 40; ++level)
        WriteScript(std::to_string(level), Repeated(Element("Include", std::to_string(level + 1)), 2));
    WriteScript("half", Repeated("<Return/>", cScriptTree::MAX_NODES / 2 + 1));
    struct cCase
    {
        std::string m_Script;
        const char* m_Expected;
        uint64_t m_MaxSteps = cScriptContext::MAX_STEPS;
    };
    const cCase cases[] = {{Element("Select", Element("Command", "CreateEntity" + Parameter("entityid", "'x'"))),
                            "too many objects", 20'000'000},
                           {Nested("Select", Set("%a", "1"), 100), "too much work", 100'000},
                           {Element("OnDeath", Destruct("a")) + dying, "256 nested handlers"},
                           {Element("OnDeath", Destruct("a") + Destruct("a")) + dying, "too much work", 100'000},
                           {Set("$a", "'x'") + Repeated(Set("$a", "$a + $a"), 40), "too long"},
                           {"<Include>0</Include>", "too much is included"},
                           {Repeated(Element("Include", "half"), 2), "too many elements"},
                           {Repeated("<Unknown/>", cScriptTree::MAX_NODES + 1), "too many elements"}};
    for (const auto& [script, expected, maxSteps] : cases)
    {
        const cLogCapture log(ScriptLog);
        cTestWorld world;
        world.Add(eSelectKind::Squad, "a");
        world.Add(eSelectKind::Squad, "b");
        world.GetContext()->m_MaxSteps = maxSteps;
        world.Run(script);
        world.Tick(2);
        EXPECT_TRUE(CString(log.GetText()).Contains(expected)) << expected;

        world.Restart();
        world.Run(Say("alive"));
        EXPECT_EQ(world.Tick(), "alive");
    }
}

TEST(HostileScript, ElementsBeyondWhatTheTreeTakesAreRefusedBeforeReading)
{
    // Parameters are no nodes of the tree, so they do not count against its limit, in whatever case they are written.
    const std::string command = "<Return><Parameters><PARAMETER>x</PARAMETER><Parameter/></Parameters></Return>";
    const std::string_view notNodes[] = {"Parameter", "Parameters"};
    const std::tuple<std::string, eXmlCost> cases[] = {
        {"<Script>" + command + command + "</Script>", eXmlCost::Affordable},
        {"<Script>" + command + command + "<Return/></Script>", eXmlCost::TooManyElements},
        {"<Script><ParametersX/><Parameter/><ParameterX/><Parameter-x/></Script>", eXmlCost::TooManyElements},
        {"<Script><Return><!-- <a/><b/><c/> --></Return></Script>", eXmlCost::Affordable}};
    for (const auto& [xml, expected] : cases)
        EXPECT_EQ(WeighXml(xml, 3, notNodes).m_Cost, expected) << xml;
}

TEST(HostileScript, ALargeTokenIsRefusedWithItsCauseAtOnce)
{
    const std::string big(16 << 20, 'x');
    const std::string expression = "1" + Repeated(" + 1", 15 << 20);
    const std::pair<std::string, const char*> cases[] = {
        {"<!--" + big + "-->", "main.scp, line 2: A comment is too long to read"},
        {"<?x " + big + "?>", "main.scp, line 2: A processing instruction is too long to read"},
        {"<Command Value='" + big + "'>Log</Command>", "main.scp, line 2: A tag with its attribute values is too long"},
        {Element("Condition", expression), "main.scp, line 2: A text is too long to read"},
        {Element("Command", "Log" + Parameter("text", expression)),
         "main.scp, line 2: A tag with its attribute values is too long"}};
    for (const auto& [element, expected] : cases)
    {
        const cLogCapture log(ScriptLog);
        const auto start = std::chrono::steady_clock::now();
        cTestWorld world;
        world.Run(Say("before") + "\n" + element);
        EXPECT_EQ(world.Tick(), "");
        EXPECT_THAT(log.GetText(), HasSubstr(expected));
        EXPECT_LT(std::chrono::steady_clock::now() - start, LARGE_TOKEN_TIME) << expected;
    }
}

TEST(HostileScript, AScriptOfAsManyElementsAsTheTreeTakesIsRead)
{
    // The root element is no node of the tree either.
    const cLogCapture log(ScriptLog);
    cTestWorld world;
    world.Run(Repeated("<Return/>", cScriptTree::MAX_NODES));
    EXPECT_FALSE(CString(log.GetText()).Contains("too many elements"));
    EXPECT_NE(world.Main().GetTree().FindNode(static_cast<uint32_t>(cScriptTree::MAX_NODES)), nullptr);
}

TEST(HostileScript, ScriptsThatStartMoreAndMoreStopAtTheLimit)
{
    for (int level = 0; level < 40; ++level)
        WriteScript("s" + std::to_string(level), Repeated(Element("RunScript", "s" + std::to_string(level + 1)), 2));
    cTestWorld world;
    world.GetContext()->m_MaxSubScripts = 300;
    world.GetContext()->m_MaxSteps = 100 * cScriptContext::STEPS_PER_FILE;
    world.Run(Repeated("<RunScript>s0</RunScript>", 2));
    world.Tick();
    EXPECT_LT(world.Main().GetSubScripts().size(), 100u);
    world.Tick(3);
    EXPECT_EQ(world.Main().GetSubScripts().size(), 300u);
}

TEST(HostileScript, NodesBelowTheGreatestDepthAreLeftOut)
{
    cTestWorld world;
    world.Run(Nested("Commands", Say("deep") + Element("Commands", Say("too deep")), cScriptTree::MAX_DEPTH - 1));
    EXPECT_EQ(world.Tick(), "deep");
}

TEST(HostileScript, DamagedFilesStartWithoutNodes)
{
    const std::string good = Element("Script", Say("ran"));
    const auto inside = [](const std::string& content) { return Element("Script", Say("ran") + content); };
    std::string attributes;
    for (int index = 0; index < 100000; ++index)
        attributes += " a" + std::to_string(index) + "=''";
    const std::pair<std::string, const char*> cases[] = {
        {"", "Unexpected end of file"},
        {"abc", "ZLib Error: -3 Script: main.scp"},
        {"\xEF\xBB\xBF" + good,
         "ZLib Error: -5 Script: main.scp; a plain script must begin with <Script, and this one has a byte-order mark"},
        {"\1\0\0\0"s + Compressed(good).substr(4), "ZLib Error: -5"},
        {"\xFF\xFF\xFF\xFF" + Compressed(good).substr(4), "ZLib Error: -5"},
        {good + "<", "cannot be parsed"},
        {inside(Repeated("<a><!-- </a> -->", 1000000)), "cannot be parsed"},
        {inside(Repeated("\n", 1000000)), "cannot be parsed"},
        {inside("<a" + attributes + "/>"), "cannot be parsed"},
        {Compressed("<!DOCTYPE Script [<!ENTITY a 'b'>]>" + good), "cannot be parsed"}};
    for (const auto& [file, expected] : cases)
    {
        const cLogCapture log(ScriptLog);
        const cLogCapture progress(ProgLog);
        cTestWorld world;
        Testing::WriteFile("main.scp", file);
        world.Main().RunScript("main.scp");

        EXPECT_TRUE(world.Main().IsRunning());
        EXPECT_EQ(world.Tick(), "");
        EXPECT_THAT(log.GetText(), HasSubstr(expected));
        EXPECT_THAT(progress.GetText(), testing::Not(HasSubstr("Run main.scp")));
    }
}

TEST(HostileScript, ReachesOnlyRegularFilesOfTheProgramDirectory)
{
    const std::filesystem::path here = std::filesystem::current_path();
    WriteScript("../outside.scp", Say("outside"));
    WriteScript("folder/inside.scp", Say("inside"));
    WriteScript(here.string() + "2/beside.scp", Say("beside"));
    std::filesystem::create_directory_symlink(here.string() + "2", "link");
    const std::pair<std::string, const char*> cases[] = {{"folder/../Folder/inside.scp", "inside inside"},
                                                         {(here / "folder/inside.scp").string(), "inside inside"},
                                                         {"folder\\..\\..\\outside.scp", ""},
                                                         {"link/../outside.scp", ""},
                                                         {(here / "../outside.scp").string(), ""},
                                                         {here.string() + "2/beside.scp", ""},
                                                         {"folder", ""},
                                                         {"/dev/zero", ""}};
    for (const auto& [name, expected] : cases)
    {
        cTestWorld world;
        world.Run(Element("Include", name) + Element("RunScript", name));
        EXPECT_EQ(world.Tick(), expected) << name;
    }
}

#include "fuzz/Support/Fuzzer.h"
#include "game/Script/ScriptElement.h"
#include "game/Script/ScriptStateXml.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

using namespace ScriptTexts;

std::vector<std::string> MakeSeeds()
{
    const std::string blocks = Element(
        "Script",
        Set("%a", "1") + StartTimer("t", 2) + "<InitUnitScript/><Include>sub.scp</Include>" +
            Element("Switch", Element("Commands Lifetime='2'", Condition("%a > 0", Condition("GETTIMER('t') < 2")) +
                                                                   "<CallScript>sub.scp</CallScript>")) +
            Element("Commands Rem='1' CallScriptNode='1'", "<Command>RestartLevel</Command>"));
    const std::string handlers =
        Element("Script", Element("Select", Parameter("ownerid", "'red'") + Log("$SelectEntityID")) +
                              Element("OnDeath", Expression("'a'") + "<RunScript>sub.scp</RunScript>" + Destruct("b")) +
                              Element("OnKeyPressed", "65" + Say("key")) +
                              Element("OnAbortAnim", "<![CDATA[x]]>" + Say("abort")));
    return {blocks, handlers, Compressed(handlers)};
}

void Fuzz(std::string_view input)
{
    Testing::WriteFile("main.scp", input);
    WriteScript("sub.scp", Say("sub") + "<Return/>");
    cTestWorld world;
    world.Add(eSelectKind::Squad, "a").m_Owner = "red";
    world.m_KeysDown = {65};
    world.Main().m_AbortAnimationRequested = true;

    world.Main().RunScript("main.scp");
    world.Tick(2);
    world.Main().OnDeath("a");
    world.Tick();

    // Whatever runs must survive a save.
    try
    {
        cScriptElement::Parse(GetStateXml(world.Main().GetTree()));
    }
    catch (const cScriptParseError&)
    {
        std::abort();
    }
}

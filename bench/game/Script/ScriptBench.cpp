#include "bench/Support/Figure.h"
#include "game/Script/ScriptContext.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

using namespace ScriptTexts;

namespace
{
constexpr int TICKS = 20;

/// Each round is a block that waits, and one that runs a command on every tick.
std::string MakeScript(int rounds)
{
    const std::string round = Element("Commands", Condition("$phase = 'late' OR GETTIMER('t') > 9") + Say("never")) +
                              Element("Commands", Condition("%n >= 0") + Set("%n", "%n + 1", 0));
    return Element("Script", Set("%n", "0") + Set("$phase", "'early'") + Repeated(round, rounds));
}

void RunTicks(CScript& script)
{
    for (int tick = 0; tick < TICKS; ++tick)
        script.Refresh();
}
} // namespace

FIGURE(TickScales, "Script tick with 10 times the live statements: time ratio", AtMost(12))
{
    cTestWorld world;
    // The game gives each tick an instant of its own and so a budget of its own; here all fall in one.
    world.GetContext()->m_MaxSteps = cScriptBudget::UNLIMITED_STEPS;
    CScript small(world);
    CScript large(world);
    small.Start(MakeScript(100), "small.scp");
    large.Start(MakeScript(1000), "large.scp");
    const double ratio = TimeRatio([&] { RunTicks(large); }, [&] { RunTicks(small); });

    // A walk that had ended early would look fast.
    for (const CScript* script : {&small, &large})
    {
        if (script->GetEvaluator().GetVariables().Find("$ERRORTEXT"))
            throw cException("The measured script has failed");
    }
    return ratio;
}

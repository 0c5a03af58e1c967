// Runs a script file as the main script of a cTestWorld, which has the squads "alpha" and "beta", and connects to the
// script debugger if one is running.
//
//     ScriptRunner [--break-on-error] [--pause=<milliseconds a tick>] <script> [<ticks>]
//
// The script must lie in the program directory, $BRELLOMONT_DIR. It runs until it stops, for at most 10 ticks unless
// told otherwise. Printed are the script logs, "tick <n>: <what LOG was given>" after each tick, and at the end the
// variables. The status is 1 if the script did not start.

#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/Logs.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <iostream>
#include <thread>

namespace
{
constexpr int DEFAULT_TICKS = 10;
constexpr std::string_view PAUSE_OPTION = "--pause=";

class cLogPrinter final : public cLogObserver
{
public:
    void OnLogLine(const CString& message) override { std::cout << message << std::endl; }
};

void RunTicks(cTestWorld& world, int ticks, std::chrono::milliseconds pause)
{
    for (int tick = 1; tick <= ticks && world.Main().IsRunning(); ++tick)
    {
        std::this_thread::sleep_for(pause);
        const std::string log = world.Tick();
        std::cout << "tick " << tick << ": " << log << std::endl;
        for (const std::string& message : std::exchange(world.m_Messages, {}))
            std::cout << message << std::endl;
    }
    for (const CString& line : world.Main().GetEvaluator().DumpVariables())
        std::cout << line << std::endl;
}
} // namespace

int main(int count, char** arguments)
{
    cTestWorld world;
    std::chrono::milliseconds pause{};
    std::vector<std::string_view> words;
    for (const std::string_view argument : std::span(arguments, count).subspan(1))
    {
        if (argument == "--break-on-error")
            world.m_BreaksOnError = true;
        else if (argument.starts_with(PAUSE_OPTION))
            pause = std::chrono::milliseconds(StringToInt(argument.substr(PAUSE_OPTION.size())));
        else
            words.push_back(argument);
    }
    if (words.empty())
    {
        std::cerr << "Usage: ScriptRunner [--break-on-error] [--pause=<milliseconds>] <script> [<ticks>]\n";
        return 1;
    }

    static cLogPrinter printer;
    for (cLogFile* log : {&ProgLog, &ScriptLog})
    {
        log->SetEnabled(true);
        log->SetObserver(&printer);
    }
    std::filesystem::current_path(Os::ProgramDirectory());
    world.Add(eSelectKind::Squad, "alpha");
    world.Add(eSelectKind::Squad, "beta");

    world.Main().RunScript(words[0]);
    if (!world.Main().IsRunning())
        return 1;
    RunTicks(world, words.size() > 1 ? StringToInt(words[1]) : DEFAULT_TICKS, pause);
    return 0;
}

#include "tests/game/GameLogic/Support/StarterContent.h"

#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

void Testing::UseStarterContentWithScriptLog()
{
    for (const fs::directory_entry& entry : fs::directory_iterator(DistDirectory()))
    {
        const fs::path name = entry.path().filename();
        if (name == "game_inf" || name == "inf")
            fs::copy(entry.path(), name, fs::copy_options::recursive);
        else if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), name);
    }
    std::string settings = ReadFile("inf/program.inf");
    settings = std::regex_replace(settings, std::regex("Script(Run)?LogRelease = 0"), "Script$1LogRelease = 1");
    WriteFile("inf/program.inf", settings);
}

std::string Testing::RunHeadlessGame(const std::string& arguments)
{
    return RunCommand("XDG_STATE_HOME='" + (fs::current_path() / "state").string() + "' " +
                      (BuildDirectory() / "tests/HeadlessGame").string() + " " + arguments)
        .m_Output;
}

std::string Testing::LogText(std::string_view log)
{
    std::string text;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("state", error))
        if (entry.path().filename().string().starts_with(std::string(log) + "."))
            text += ReadFile(entry.path());
    return text;
}

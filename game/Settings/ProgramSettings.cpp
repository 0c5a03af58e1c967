#include "game/Settings/ProgramSettings.h"

#include "COMMON/System/CommandLine.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace
{
bool ReadOverridableFlag(const cIASection& section, const char* name)
{
    const cCommandLine& commandLine = cCommandLine::Get();
    return commandLine.HasOption(name) ? commandLine.GetOptionInt(name) != 0 : section.GetBool(name);
}

cDebugHulls ReadDebugHulls(const cIASection& section)
{
    return {.DrawModelBoxes = section.GetBool("DrawModelBoxes"),
            .DrawModelSpheres = section.GetBool("DrawModelSpheres"),
            .DrawObjectBoxes = section.GetBool("DrawObjectBoxes"),
            .DrawObjectSpheres = section.GetBool("DrawObjectSpheres")};
}
} // namespace

cProgramSettings cProgramSettings::Load()
{
    const cInfAnalyzer file("inf/program.inf");
    const cIASection& root = file.GetRootSection();
    const cIASection& screen = root.GetSectionOrEmpty("Screen");

    cProgramSettings settings;
    root.GetSectionOrEmpty("Title").Read("Text", settings.m_Title);
    screen.Read("Language", settings.Language);
    settings.FullScreen = ReadOverridableFlag(screen, "FullScreen");
    settings.SkipStartScreen = ReadOverridableFlag(screen, "SkipStartScreen");
    settings.DisableGameSpy = ReadOverridableFlag(screen, "DisableGameSpy");
    settings.TrueColor = screen.GetBool("TrueColor");
    settings.NoSound = root.GetSectionOrEmpty("Sound").GetBool("NoSound");
    settings.m_DebugHulls = ReadDebugHulls(root.GetSectionOrEmpty("Default"));
    settings.m_SaveToLoad = cCommandLine::Get().GetOptionText("Load");
    return settings;
}

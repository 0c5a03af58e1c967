#include "COMMON/Datatypes/AtExit.h"
#include "COMMON/GameEngine/ProfilerReport.h"
#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/Network/DDEOptionsLink.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/ExitRedirect.h"
#include "COMMON/Platform/Os/Heap.h"
#include "COMMON/Platform/Os/Links/ProgramLock.h"
#include "COMMON/Platform/Os/MessageBox.h"
#include "COMMON/Platform/Window/MessageBoxPresenter.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/KeyStates.h"
#include "game/Application.h"
#include "game/Settings/GameParameters.h"
#include "game/Settings/Options.h"

#include <cstdlib>

namespace
{
constexpr const char* SINGLE_INSTANCE_LOCK = "BRELLOMONT";

void SelectLanguage(const CString& language)
{
    cGraphicsLanguage::Get().Set(language);
    LoadCharacterIndex(GetCharacterIndexPath(language));
}

void LoadSettings()
{
    std::filesystem::current_path(Os::ProgramDirectory());
    LoadLogSettings();
    const cProgramSettings settings = cProgramSettings::Load();
    cGameParameters::Get().Load();
    SelectLanguage(settings.Language);

    static_cast<cProgramSettings&>(cApplication::Get()) = settings;
    cProfilerReport::Get().StartCalibration();
    cOptions::Get().Load(true);
}

/// One copy of the game runs for a user at a time. A second one gives the first its command line, says so and ends
/// with a failure, since it played nothing.
void HandOverToFirstInstance()
{
    cDDEOptionsLink::Create(cDDEOptionsLink::eMode::Client);
    cDDEOptionsLink::Get()->SendParam(cCommandLine::Get().GetText());
    cDDEOptionsLink::Destroy();
    const std::string name = cProgramSettings::GAME_NAME;
    Os::ShowMessageBox({name,
                        name + " is running already, and only one copy plays at a time. This one handed its command "
                               "line to the running one and ends.",
                        Os::eSeverity::Information});
}

[[noreturn]] void Play()
{
    cDDEOptionsLink::Create(cDDEOptionsLink::eMode::Server);

    cApplication& application = cApplication::Get();
    application.OpenWindow();
    application.SystemInit();
    application.StartGame();
    application.Run();
}
} // namespace

int main(int argc, char** argv)
{
    // In every frame the drawing driver takes and frees blocks of up to a megabyte, several megabytes in all.
    Os::SetUpHeap();
    try
    {
        AtExitInstall();
        // The display's library ends the program from inside its call when the display goes away; what holds the
        // window must not be taken down under that call, which would wait for the display for ever.
        Os::RedirectExit(cApplication::LeaveAtOnce);
        InstallMessageBoxPresenter();
        cCommandLine::Get().SetArguments(argc, argv);
        LoadSettings();

        if (const auto lock = Os::cProgramLock::TryAcquire(SINGLE_INSTANCE_LOCK))
            Play();
        HandOverToFirstInstance();
        return EXIT_FAILURE;
    }
    catch (const std::exception& error)
    {
        cApplication::Fail(error);
    }
}

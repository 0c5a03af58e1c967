#include "tests/game/Support/ApplicationStart.h"

#include "COMMON/System/CommandLine.h"
#include "game/Application.h"
#include "game/Settings/GameParameters.h"

namespace Testing
{
void StartApplicationWithLevel(const CString& level)
{
    cCommandLine::Get().SetText("/StartLevel " + level);
    cGameParameters::Get().Load();
    cApplication& application = cApplication::Get();
    application.SkipStartScreen = true;
    application.NoSound = true;
    application.OpenWindow();
    application.SystemInit();
    application.StartGame();
}
} // namespace Testing

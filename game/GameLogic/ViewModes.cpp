#include "game/GameLogic/ViewModes.h"

#include "COMMON/Datatypes/AtExit.h"

namespace
{
sViewModes viewModes;
bool resetRegistered = false;

void Forget()
{
    viewModes = sViewModes();
    resetRegistered = false;
}
} // namespace

sViewModes& ViewModes()
{
    if (!resetRegistered)
    {
        resetRegistered = true;
        AtExitRegister(Forget);
    }
    return viewModes;
}

void ResetViewModes()
{
    viewModes = sViewModes();
}

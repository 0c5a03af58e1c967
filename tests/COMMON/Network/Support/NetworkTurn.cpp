#include "tests/COMMON/Network/Support/NetworkTurn.h"

#include "COMMON/GameEngine/TimerServer.h"

#include <thread>

namespace Testing
{
void TurnNetwork(cManualClock& clock, std::chrono::milliseconds step)
{
    std::this_thread::sleep_for(step);
    clock.Advance(step);
    MPTimerServer().Refresh();
}
} // namespace Testing

#include "COMMON/Platform/Os/ExitRedirect.h"

#include <atomic>
#include <cstdlib>

namespace Os
{
namespace
{
constinit std::atomic<void (*)(int)> redirect = nullptr;

/// The C library hands the status only to those given to on_exit.
void OnExit(int status, void*)
{
    if (void (*const leave)(int) = redirect.load())
        leave(status);
}
} // namespace

void RedirectExit(void (*leave)(int status))
{
    redirect = leave;
    // Those registered later run sooner, so this one comes before all that were there already.
    [[maybe_unused]] static const int installed = on_exit(OnExit, nullptr);
}
} // namespace Os

#pragma once

namespace Os
{
/// From now on an exit() from anywhere, with whatever status, calls `leave` with that status before any function
/// that was given to atexit() earlier runs; `leave` must not return. For a program whose objects cannot be taken
/// down from under a call that is still running, as when a library ends the program from deep inside one of its
/// calls. A later call replaces `leave`.
void RedirectExit(void (*leave)(int status));
} // namespace Os

#pragma once

/// Has AtExitRun called when the program exits. AtExitRegister does this too.
void AtExitInstall();

/// Adds a function to those that take the program's singletons and other global state down.
void AtExitRegister(void (*destroy)());

/// Calls the registered functions, last first, those that are registered meanwhile included. One that throws ends the
/// run, and the rest are dropped. Afterwards the program is as it was at its start, which the tests rely on.
void AtExitRun();

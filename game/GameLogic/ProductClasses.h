#pragma once

/// Makes every product class of the game known to the factory and the holder, so that levels and saves can make
/// them. The program and the tests call it at their start; calling it again does nothing more.
void RegisterGameProductClasses();

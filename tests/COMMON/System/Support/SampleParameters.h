#pragma once

#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace Testing
{
/// A tree like the game's type definitions, of about 450 bytes of text for each ship.
cInfAnalyzer MakeShipDefinitions(int shipCount);
} // namespace Testing

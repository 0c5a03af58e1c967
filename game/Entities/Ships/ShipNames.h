#pragma once

#include "COMMON/Nomfc/CString.h"

class cOwnedEntity;
class cShip;

/// A name for a new group, drawn from inf/NameGenerator.inf by the owner's race and the ship's kind (the shared random
/// channel), and drawn again, at most ten times in all, while a living group already has it. An attack-capable ship
/// of a class size that has no list keeps the start name.
CString GenerateShipName(const CString& start, const cOwnedEntity& owned, const cShip& ship);

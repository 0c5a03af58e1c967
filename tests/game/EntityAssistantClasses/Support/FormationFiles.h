#pragma once

#include <string>

namespace Testing
{
/// Three formations of seven places each, as a group needs them: "Cluster", "Line" and "Wedge", the new groups'
/// one. Every place lies 100 apart on y, so that offset k is (0, 100 k, 0) before the class size scales it.
extern const std::string FORMATIONS;

/// Writes FORMATIONS as game_inf/Formations.inf, and the spacing factor 1 for the class sizes 0 to 4.
void WriteFormations();
} // namespace Testing

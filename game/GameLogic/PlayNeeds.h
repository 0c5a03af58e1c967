#pragma once

#include <vector>

class cProduct;

/// What play makes of a level's objects by itself, minutes after the level's start or a save's load: the wreck that a
/// large ship leaves, the satellites that a planet launches, the weapons that it builds on the model of any look that
/// it may take, the ships, drones and projectiles of every design. Read
/// ahead from the game's data, for a start and a load alike, so that a file that is missing or does not read refuses
/// either, naming the file, where play would end the program or go on as another game.
namespace PlayNeeds
{
/// Throws a cFileException that names the data file at fault, or a cException where the fault has no file.
void Require(const std::vector<cProduct*>& products);
} // namespace PlayNeeds

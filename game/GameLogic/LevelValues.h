#pragma once

#include "game/Entities/Space/Camera/CameraEntity.h"

class cIASection;
class cSpaceEntity;

/// What a level description must hold for any map to use it: every number finite, and every place, size and orbit
/// within the game's space. A value beyond it would hold every machine of a game in searches that grow with it, or
/// play where the floats no longer tell one step from the next. Each check throws a cFileException that names the
/// file and the line of the first value that breaks it, before the level's world is built.
namespace LevelValues
{
/// How far from the centre of its solar system a level may place anything, or let it reach: the reach of the game
/// camera's view.
inline constexpr float SPACE_RADIUS = cCameraEntity::FAR_PLANE;

/// Whether a place lies within the game's space, no farther than SPACE_RADIUS from the centre of its solar system.
bool IsWithinSpace(double x, double y, double z);

/// The description as a client receives it and as the world reads it: the numbers and the places.
void Check(const cIASection& root);

/// What only the entity made from that section knows: its size, from its model and "Scale" or "Diameter", and a
/// comet's orbit.
void CheckPlaced(const cIASection& section, const cSpaceEntity& entity);
} // namespace LevelValues

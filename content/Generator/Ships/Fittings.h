#pragma once

#include "content/Generator/Meshes/Forms.h"

/// Parts that many craft have in common.
namespace Fittings
{
/// Its glowing nozzle opens backwards at the origin.
cSolid Engine(float radius, float length);

/// It points forwards, and its muzzle is at the origin.
cSolid Gun(float length);

/// The fixed and the turning part of a turret of radius 1, which stands on the origin.
cSolid TurretRing();
cSolid TurretHouse();

/// A bowl that looks along x.
cSolid Dish(float radius);

/// A pressure vessel along x, around the origin.
cSolid Tank(float radius, float length, const cFinish& finish);

/// An aerial that stands on the origin.
cSolid Mast(float height);

/// A command deck with windows all round, which stands on the origin.
cSolid Bridge(const Point3& size);

/// A row of solar panels on a boom that runs along y from the origin.
cSolid SolarWing(int panelCount, tVec2<float> panelSize);

/// Small machinery, scattered over a rectangle of deck around the origin.
cSolid Clutter(tVec2<float> area, float size, uint32_t seed);
} // namespace Fittings

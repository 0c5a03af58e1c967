#pragma once

#include "content/Generator/Meshes/Globe.h"

/// What planets look like, by the direction from their centre.
namespace Grounds
{
/// Alpha marks the seas, and cities shine.
Globe::cGround Earth(const Point3& direction);

Globe::cGround Desert(const Point3& direction);
Globe::cGround Ice(const Point3& direction);

/// Alpha marks the lava.
Globe::cGround Volcanic(const Point3& direction);

Globe::cGround Gas(const Point3& direction);

/// Cratered stone, also for asteroids. The seed picks one of many.
Globe::cGround Rock(const Point3& direction, uint32_t seed);

/// How thick the clouds are, from 0 to 1.
float Clouds(const Point3& direction);
} // namespace Grounds

#pragma once

#include "tools/Lathewise/HostApi/HostMesh.h"

/// Gives each face one smoothing bit. Faces joined by edges along which their unit normals agree form a group, and
/// groups that meet at a vertex get different bits while the 32 last. A missing or zero normal is the face's own.
void AssignSmoothingGroups(cHostMesh& mesh, const cHostCornerData& normals);

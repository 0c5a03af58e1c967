#pragma once

// cGfxApi is the layer through which the game draws: free functions over the one drawing device, for the
// main thread only. This header brings all of it.

#include "COMMON/Graphics/Api/BackBuffer.h"
#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Api/TransformMirror.h"

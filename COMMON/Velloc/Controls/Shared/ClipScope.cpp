#include "COMMON/Velloc/Controls/Shared/ClipScope.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/States.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The first pixel and the number of pixels of that part of a stretch which lies on the back buffer.
std::pair<int, int> ClipStretch(float start, float length, int limit)
{
    const int first = std::clamp(FloatToInt(start), 0, limit);
    const int end = std::clamp(FloatToInt(std::trunc(start) + std::trunc(length)), first, limit);
    return {first, end - first};
}
} // namespace

cClipScope::cClipScope(const cVellocRect& rect, int extraRows)
{
    using namespace cGfxApi;
    const auto [x, width] = ClipStretch(rect.x * ScaleX, rect.width * ScaleX, FullViewport.Width);
    const auto [y, height] = ClipStretch(rect.y * ScaleY, rect.height * ScaleY + extraRows, FullViewport.Height);
    SetViewport({.X = x, .Y = y, .Width = width, .Height = height});
}

cClipScope::~cClipScope()
{
    cGfxApi::RestoreViewport();
}

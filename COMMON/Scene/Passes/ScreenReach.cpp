#include "COMMON/Scene/Passes/ScreenReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// Pixels added on every side: far more than a rasteriser's rounding or a line's width.
constexpr double MARGIN = 2;

bool IsEmpty(const cPixelRect& rect)
{
    return rect.Left >= rect.Right || rect.Top >= rect.Bottom;
}

/// A pixel coordinate, kept within a band around the viewport so that it fits an int.
int ToPixel(double coordinate, int start, int length)
{
    const double limit = std::abs(static_cast<double>(start)) + std::abs(static_cast<double>(length)) + 1;
    return static_cast<int>(std::clamp(coordinate, -limit, limit));
}
} // namespace

std::optional<cPixelRect> ScreenReach(std::span<const tVec3<float>, 8> corners, const mat4x4& toClip,
                                      const cViewport& viewport)
{
    double lowX = std::numeric_limits<double>::infinity(), lowY = lowX;
    double highX = -lowX, highY = -lowX;
    for (const tVec3<float>& corner : corners)
    {
        const tVec4 clip = toClip.Transform({corner, 1});
        if (!(clip.w > 0) || !std::isfinite(clip.x) || !std::isfinite(clip.y))
            return std::nullopt;
        const double x = double{clip.x} / clip.w, y = double{clip.y} / clip.w;
        lowX = std::min(lowX, x);
        highX = std::max(highX, x);
        lowY = std::min(lowY, y);
        highY = std::max(highY, y);
    }
    if (!std::isfinite(lowX) || !std::isfinite(highX) || !std::isfinite(lowY) || !std::isfinite(highY))
        return std::nullopt;

    // Clip x and y run from -1 to 1 across the viewport, y upwards while pixels run down.
    const double halfWidth = viewport.Width / 2.0, halfHeight = viewport.Height / 2.0;
    const double left = viewport.X + (lowX + 1) * halfWidth, right = viewport.X + (highX + 1) * halfWidth;
    const double top = viewport.Y + (1 - highY) * halfHeight, bottom = viewport.Y + (1 - lowY) * halfHeight;
    const cPixelRect reach{ToPixel(std::floor(left - MARGIN), viewport.X, viewport.Width),
                           ToPixel(std::floor(top - MARGIN), viewport.Y, viewport.Height),
                           ToPixel(std::ceil(right + MARGIN), viewport.X, viewport.Width),
                           ToPixel(std::ceil(bottom + MARGIN), viewport.Y, viewport.Height)};
    const cPixelRect inView{viewport.X, viewport.Y, viewport.X + viewport.Width, viewport.Y + viewport.Height};
    const cPixelRect seen{std::max(reach.Left, inView.Left), std::max(reach.Top, inView.Top),
                          std::min(reach.Right, inView.Right), std::min(reach.Bottom, inView.Bottom)};
    return IsEmpty(seen) ? cPixelRect{} : seen;
}

cPixelRect RectUnion(const cPixelRect& first, const cPixelRect& second)
{
    if (IsEmpty(first))
        return second;
    if (IsEmpty(second))
        return first;
    return {std::min(first.Left, second.Left), std::min(first.Top, second.Top), std::max(first.Right, second.Right),
            std::max(first.Bottom, second.Bottom)};
}

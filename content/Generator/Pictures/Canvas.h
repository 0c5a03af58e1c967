#pragma once

#include "content/Generator/Pictures/Paint.h"

enum class eBlend
{
    Over,     ///< Paint that hides what is below, as far as it is opaque.
    Add,      ///< Light.
    Multiply, ///< Shadow or stain; the canvas keeps its alpha.
    Erase,    ///< Takes the paint's alpha away.
};

/// A picture being made. Its colours are floats that are not multiplied by their alpha, and are limited to 0 to 1 only
/// when a file is written. Row 0 is the top, and a pixel's centre lies half a unit from its corner.
///
///     cCanvas lamp(64, 64);
///     const cShape glass = cShape::Circle({32, 32}, 12);
///     lamp.Glow(glass, Palette::Amber, 16).Fill(glass, Palette::Sunlight);
///     output.Write("gfx/textures/lamp.dds", lamp);
class cCanvas
{
public:
    cCanvas(int width, int height, const frgba& color = FrgbaZero);

    /// Asks for the colour of every pixel by its texture coordinates, which run from 0 to 1.
    static cCanvas FromFunction(int width, int height, const std::function<frgba(tVec2<float>)>& colorAt);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    cSpot GetSize() const { return {static_cast<float>(m_Width), static_cast<float>(m_Height)}; }
    const std::vector<frgba>& GetPixels() const { return m_Pixels; }

    /// Coordinates beyond an edge come in again at the opposite one.
    frgba& At(int x, int y) { return m_Pixels[IndexOf(x, y)]; }
    const frgba& At(int x, int y) const { return m_Pixels[IndexOf(x, y)]; }

    /// Blends the four pixels around those texture coordinates, and wraps likewise.
    frgba Sample(tVec2<float> uv) const;

    /// The edge is smoothed over one pixel, or over `softness` pixels.
    cCanvas& Fill(const cShape& shape, const cPaint& paint, eBlend blend = eBlend::Over, float softness = 1);

    /// Fills the shape, and fades out over `reach` pixels around it.
    cCanvas& Glow(const cShape& shape, const cPaint& paint, float reach, eBlend blend = eBlend::Over);

    /// Another picture, with its top left corner at that pixel.
    cCanvas& Draw(const cCanvas& picture, int left, int top, eBlend blend = eBlend::Over);

    /// Replaces every pixel by a function of its colour and its centre.
    cCanvas& Change(const std::function<frgba(const frgba&, cSpot)>& change);

    /// For materials that blend with "one" and "one minus source alpha", as the interface does.
    [[nodiscard]] cCanvas Premultiplied() const;

    /// Half as wide and high, but at least a pixel. Each channel is averaged by itself, for alpha may be a mask.
    [[nodiscard]] cCanvas Halved() const;

    /// A bell-shaped blur that wraps at the edges and reaches `radius` pixels.
    [[nodiscard]] cCanvas Blurred(int radius) const;

private:
    size_t IndexOf(int x, int y) const;
    void Cover(const cShape& shape, float reach, const cPaint& paint, eBlend blend, auto coverageAt);
    cCanvas BlurredAlong(int stepX, int stepY, int radius) const;

    int m_Width;
    int m_Height;
    std::vector<frgba> m_Pixels;
};

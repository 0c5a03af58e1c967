#include "content/Generator/Pictures/Canvas.h"

#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"

namespace
{
cSpot CenterOf(int x, int y)
{
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

int Floor(float value)
{
    return FloatToInt(std::floor(value));
}

int Wrap(int index, int count)
{
    return index >= 0 && index < count ? index : (index % count + count) % count;
}

frgba Blend(const frgba& below, const frgba& paint, eBlend blend)
{
    if (blend == eBlend::Multiply)
        return below * Lerp(FrgbaWhite, WithAlpha(paint, 1), paint.a);
    if (blend == eBlend::Erase)
        return WithAlpha(below, below.a * (1 - paint.a));

    const float alpha = Lerp(below.a, 1.0f, paint.a);
    if (alpha <= 0)
        return below;
    const float kept = blend == eBlend::Add ? 1 : 1 - paint.a;
    return WithAlpha((paint.Premultiplied() + below.Premultiplied() * kept) * (1 / alpha), alpha);
}
} // namespace

cCanvas::cCanvas(int width, int height, const frgba& color)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height, color)
{
}

cCanvas cCanvas::FromFunction(int width, int height, const std::function<frgba(tVec2<float>)>& colorAt)
{
    cCanvas canvas(width, height);
    const cSpot size = canvas.GetSize();
    canvas.Change([&](const frgba&, cSpot spot) { return colorAt({spot.x / size.x, spot.y / size.y}); });
    return canvas;
}

size_t cCanvas::IndexOf(int x, int y) const
{
    return static_cast<size_t>(Wrap(y, m_Height)) * m_Width + Wrap(x, m_Width);
}

frgba cCanvas::Sample(tVec2<float> uv) const
{
    const cSpot spot = uv * GetSize();
    const int x = Floor(spot.x - 0.5f);
    const int y = Floor(spot.y - 0.5f);
    const cSpot u = spot - CenterOf(x, y);
    return Lerp(Lerp(At(x, y), At(x + 1, y), u.x), Lerp(At(x, y + 1), At(x + 1, y + 1), u.x), u.y);
}

void cCanvas::Cover(const cShape& shape, float reach, const cPaint& paint, eBlend blend, auto coverageAt)
{
    const int right = std::min(Floor(shape.m_High.x + reach), m_Width - 1);
    const int bottom = std::min(Floor(shape.m_High.y + reach), m_Height - 1);
    for (int y = std::max(Floor(shape.m_Low.y - reach), 0); y <= bottom; ++y)
    {
        for (int x = std::max(Floor(shape.m_Low.x - reach), 0); x <= right; ++x)
        {
            const float coverage = coverageAt(shape.m_Distance(CenterOf(x, y)));
            if (coverage <= 0)
                continue;
            const frgba color = paint.At(CenterOf(x, y));
            At(x, y) = Blend(At(x, y), WithAlpha(color, color.a * coverage), blend);
        }
    }
}

cCanvas& cCanvas::Fill(const cShape& shape, const cPaint& paint, eBlend blend, float softness)
{
    const float reach = softness / 2;
    Cover(shape, reach, paint, blend, [=](float distance) { return LinearStep(reach, -reach, distance); });
    return *this;
}

cCanvas& cCanvas::Glow(const cShape& shape, const cPaint& paint, float reach, eBlend blend)
{
    Cover(shape, reach, paint, blend, [=](float distance) {
        const float nearness = LinearStep(reach, 0, distance);
        return nearness * nearness * nearness;
    });
    return *this;
}

cCanvas& cCanvas::Draw(const cCanvas& picture, int left, int top, eBlend blend)
{
    for (int y = std::max(top, 0); y < std::min(top + picture.m_Height, m_Height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + picture.m_Width, m_Width); ++x)
            At(x, y) = Blend(At(x, y), picture.At(x - left, y - top), blend);
    return *this;
}

cCanvas& cCanvas::Change(const std::function<frgba(const frgba&, cSpot)>& change)
{
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            At(x, y) = change(At(x, y), CenterOf(x, y));
    return *this;
}

cCanvas cCanvas::Premultiplied() const
{
    cCanvas result = *this;
    for (frgba& pixel : result.m_Pixels)
        pixel = pixel.Premultiplied();
    return result;
}

cCanvas cCanvas::Halved() const
{
    cCanvas half(std::max(m_Width / 2, 1), std::max(m_Height / 2, 1));
    for (int y = 0; y < 2 * half.m_Height; y += 2)
        for (int x = 0; x < 2 * half.m_Width; x += 2)
            half.At(x / 2, y / 2) = (At(x, y) + At(x + 1, y) + At(x, y + 1) + At(x + 1, y + 1)) * 0.25f;
    return half;
}

cCanvas cCanvas::Blurred(int radius) const
{
    return BlurredAlong(1, 0, radius).BlurredAlong(0, 1, radius);
}

cCanvas cCanvas::BlurredAlong(int stepX, int stepY, int radius) const
{
    cCanvas result(m_Width, m_Height);
    const float reach = static_cast<float>(radius + 1);
    for (int i = -radius; i <= radius; ++i)
    {
        // Samples of a raised cosine, which add up to its reach.
        const float weight = Square(Cos(HalfPi * static_cast<float>(i) / reach)) / reach;
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
                result.At(x, y) = result.At(x, y) + At(x + i * stepX, y + i * stepY) * weight;
    }
    return result;
}

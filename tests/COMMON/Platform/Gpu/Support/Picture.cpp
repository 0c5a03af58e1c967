#include "tests/COMMON/Platform/Gpu/Support/Picture.h"

#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"

#include <zlib.h>

#include <algorithm>

namespace
{
std::string BigEndian(uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string PngChunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    return BigEndian(data.size()) + body +
           BigEndian(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

std::string Deflate(const std::string& bytes)
{
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), Z_BEST_SPEED);
    return packed.substr(0, size);
}

std::string Describe(argb color)
{
    return std::to_string(color.Red()) + "," + std::to_string(color.Green()) + "," + std::to_string(color.Blue());
}
} // namespace

cPicture cPicture::Of(cGpuDevice& device)
{
    cPicture picture{device.Width(), device.Height(), std::vector<argb>(device.Width() * device.Height())};
    device.ReadBackBuffer(picture.m_Pixels);
    return picture;
}

cPixelRect cPicture::BoundsOfAllBut(argb background) const
{
    cPixelRect bounds{m_Width, m_Height, 0, 0};
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            if (At(x, y) != background.WithAlpha(255))
                bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y), std::max(bounds.Right, x + 1), y + 1};
    return bounds.Right > 0 ? bounds : cPixelRect{};
}

size_t cPicture::Count(argb color) const
{
    return std::ranges::count(m_Pixels, color.WithAlpha(255));
}

void cPicture::Save(const std::string& name) const
{
    std::string rows;
    for (size_t i = 0; i < m_Pixels.size(); ++i)
    {
        if (i % m_Width == 0)
            rows += '\0';
        for (const uint8_t channel : {m_Pixels[i].Red(), m_Pixels[i].Green(), m_Pixels[i].Blue()})
            rows += static_cast<char>(channel);
    }

    const std::string eightBitRgb{8, 2, 0, 0, 0};
    Testing::WriteFile(Testing::PictureDirectory() / (name + ".png"),
                       "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", BigEndian(m_Width) + BigEndian(m_Height) + eightBitRgb) +
                           PngChunk("IDAT", Deflate(rows)) + PngChunk("IEND", ""));
}

testing::AssertionResult IsColor(argb actual, argb expected, int tolerance)
{
    const int difference =
        std::max({std::abs(actual.Red() - expected.Red()), std::abs(actual.Green() - expected.Green()),
                  std::abs(actual.Blue() - expected.Blue())});
    return testing::AssertionResult(difference <= tolerance) << Describe(actual) << " against " << Describe(expected);
}

testing::AssertionResult IsColor(argb actual, const frgba& expected, int tolerance)
{
    constexpr float HALF_STEP = 0.5f / 255;
    return IsColor(actual, (expected + frgba(HALF_STEP, HALF_STEP, HALF_STEP, 0)).ToArgb(), tolerance);
}

void PrintTo(const cPixelRect& rect, std::ostream* out)
{
    *out << '(' << rect.Left << ", " << rect.Top << ") to (" << rect.Right << ", " << rect.Bottom << ')';
}

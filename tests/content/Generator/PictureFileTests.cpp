#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Platform/Gpu/BlockDecoder.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tests/content/Generator/PaintedPicture.h"

#include <epoxy/gl.h>

#include <bit>

namespace
{
using enum ePixelFormat;

tRef<cTexture> Load(const cPaintedPicture& picture)
{
    Testing::WriteFile("picture.dds", {reinterpret_cast<const char*>(picture.m_File.data()), picture.m_File.size()});
    tRef<cTexture> texture = cTexture::New();
    texture->Load("picture.dds");
    return texture;
}

/// The largest difference of a channel between the painted picture and what the blocks of level 0 decode to.
int LargestError(const cPaintedPicture& picture, std::span<const argb> decoded)
{
    int largest = 0;
    for (size_t index = 0; index < decoded.size(); ++index)
    {
        const argb painted = picture.m_Pixels[index].ToArgb();
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>(painted.value >> shift & 0xFF) -
                                                 static_cast<int>(decoded[index].value >> shift & 0xFF)));
    }
    return largest;
}

// A block holds two colours of 5, 6 and 5 bits and two between them, and DXT5's alpha two bytes and six steps between:
// on a smooth picture each channel lies within a few steps of what was painted.
constexpr int BLOCK_ERROR = 12;

TEST(DdsPictureFile, ReadsBackInTheFormatChosenWithEveryMipLevel)
{
    const struct
    {
        int width, height;
        bool opaque, exact;
        ePixelFormat format;
    } cases[] = {
        {128, 64, true, false, Dxt1},     {128, 64, false, false, Dxt5},    {100, 36, false, false, Dxt5},
        {128, 64, false, true, A8R8G8B8}, {64, 64, false, false, A8R8G8B8}, // a small picture
    };
    for (const auto& test : cases)
    {
        const cPaintedPicture picture = PaintDdsPicture(test.width, test.height, test.opaque, test.exact);
        const tRef<cTexture> texture = Load(picture);
        const auto width = static_cast<uint32_t>(test.width), height = static_cast<uint32_t>(test.height);
        const std::string label = std::to_string(width) + " x " + std::to_string(height);

        EXPECT_EQ(texture->GetFormat(), test.format) << label;
        ASSERT_EQ(texture->GetLevelCount(), std::bit_width(std::max(width, height))) << label;
        for (uint32_t level = 0; level < texture->GetLevelCount(); ++level)
        {
            const uint32_t levelWidth = std::max(width >> level, 1u), levelHeight = std::max(height >> level, 1u);
            EXPECT_EQ(texture->GetLevelCopy(level).size(), PictureSize(test.format, levelWidth, levelHeight))
                << label << " level " << level;
        }
        if (IsCompressed(test.format))
        {
            const std::vector<argb> decoded = DecodeBlocks(test.format, width, height, texture->GetLevelCopy(0));
            EXPECT_LE(LargestError(picture, decoded), BLOCK_ERROR) << label;
        }
    }
}

using DdsPictureOnScreen = cRealGraphicsTest;

/// Draws each pixel of level 0 once, its colour on the left and its alpha as grey on the right.
TEST_F(DdsPictureOnScreen, BlocksShowThePaintedPixels)
{
    constexpr int SIDE = 128;
    // The test below runs this one again where the driver takes no blocks, and the device unpacks them itself.
    if (std::getenv("MESA_EXTENSION_OVERRIDE"))
    {
        ASSERT_FALSE(epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"));
    }

    const cPaintedPicture picture = PaintDdsPicture(SIDE, SIDE, false);
    const tRef<cTexture> texture = Load(picture);
    ASSERT_EQ(texture->GetFormat(), Dxt5);
    texture->CreateDeviceTextureDefault();

    cGpuDevice& device = Device();
    device.SetRenderState(eRenderState::Lighting, false);
    device.SetRenderState(eRenderState::CullMode, eCull::None);
    device.SetRenderState(eRenderState::ZEnable, eDepthMode::Off);
    device.SetTexture(0, texture->GetDeviceObject());
    device.SetVertexFormat(cTexturedScreenVertex::FVF);
    for (const bool showAlpha : {false, true})
    {
        const eTextureArg shown = showAlpha ? eTextureArg::Texture | eTextureArg::AlphaReplicate : eTextureArg::Texture;
        device.SetTextureStageState(0, eStageState::ColorOp, eTextureOp::SelectArg1);
        device.SetTextureStageState(0, eStageState::ColorArg1, shown);
        const float left = showAlpha ? SIDE - 0.5f : -0.5f, right = left + SIDE, bottom = SIDE - 0.5f;
        const cTexturedScreenVertex corners[] = {{left, -0.5f, 0.5f, 1, ArgbWhite, 0, 0},
                                                 {right, -0.5f, 0.5f, 1, ArgbWhite, 1, 0},
                                                 {left, bottom, 0.5f, 1, ArgbWhite, 0, 1},
                                                 {right, bottom, 0.5f, 1, ArgbWhite, 1, 1}};
        device.DrawPrimitiveUP(ePrimitive::TriangleStrip, 2, corners, sizeof(cTexturedScreenVertex));
    }

    const cPicture shown = TakePicture(std::getenv("MESA_EXTENSION_OVERRIDE") ? "dds-unpacked" : "dds-blocks");
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
        {
            const frgba& painted = picture.m_Pixels[y * SIDE + x];
            ASSERT_TRUE(IsColor(shown.At(x, y), painted, BLOCK_ERROR)) << x << ", " << y;
            ASSERT_TRUE(IsColor(shown.At(SIDE + x, y), frgba(painted.a, painted.a, painted.a, 1), BLOCK_ERROR))
                << x << ", " << y;
        }
}

TEST(DdsPictureOnAnOlderDriver, BlocksShowThePaintedPixels)
{
    // A driver reads the overrides once in a process, so the case runs in a new one.
    const auto [status, output] = Testing::RunCommand("MESA_EXTENSION_OVERRIDE=-GL_EXT_texture_compression_s3tc " +
                                                      (Testing::BuildDirectory() / "tests/GeneratorTests").string() +
                                                      " --gtest_filter=DdsPictureOnScreen.BlocksShowThePaintedPixels");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), output.npos) << output;
}
} // namespace

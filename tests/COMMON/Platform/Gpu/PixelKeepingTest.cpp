#include "tests/COMMON/Platform/Gpu/PictureFixture.h"

#include <epoxy/gl.h>

#include <random>

using PixelKeeping = cPictureTest;

namespace
{
/// Every level of a texture of 8 x 4, filled with bytes that differ from level to level.
tRef<cGpuTexture> MakeLevels(cGpuDevice& device, ePixelFormat format, std::vector<std::vector<std::byte>>& levels)
{
    auto texture = device.CreateTexture({8, 4, 0, format});
    std::mt19937 bits(static_cast<uint32_t>(format));
    levels.clear();
    for (uint32_t level = 0; level < texture->LevelCount(); ++level)
    {
        std::vector<std::byte>& pixels = levels.emplace_back(texture->Bytes(level).size());
        for (std::byte& pixel : pixels)
            pixel = static_cast<std::byte>(bits());
        std::ranges::copy(pixels, texture->Lock(level).Bits);
        texture->Unlock();
    }
    return texture;
}

std::vector<std::byte> BytesOf(const cGpuTexture& texture, uint32_t level)
{
    const std::span<const std::byte> bytes = texture.Bytes(level);
    return {bytes.begin(), bytes.end()};
}
} // namespace

TEST_F(PixelKeeping, TexturesThatTheDeviceHoldsExactlyComeBackByteForByte)
{
    using enum ePixelFormat;
    // Blocks are kept where the driver takes them as they are; PixelStageOnAnOlderDriver runs without.
    const bool takesBlocks = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    for (const auto& [format, kept] : {std::pair{A8R8G8B8, true},
                                       {Dxt1, takesBlocks},
                                       {Dxt5, takesBlocks},
                                       {X8R8G8B8, true},
                                       {R8G8B8, true},
                                       {R5G6B5, true},
                                       {X1R5G5B5, true},
                                       {A1R5G5B5, true},
                                       {A4R4G4B4, true},
                                       {V8U8, false}})
    {
        std::vector<std::vector<std::byte>> levels;
        const tRef<cGpuTexture> texture = MakeLevels(*m_Device, format, levels);
        m_Device->UploadTextures();

        ASSERT_EQ(texture->ArePixelsKept(), kept) << static_cast<int>(format);
        for (uint32_t level = 0; level < levels.size(); ++level)
            EXPECT_EQ(BytesOf(*texture, level), levels[level]) << static_cast<int>(format) << " level " << level;
        EXPECT_FALSE(texture->ArePixelsKept());
    }
}

TEST_F(PixelKeeping, AWriteStartsFromThePixelsAndIsDrawnAndTheTextureKeepsThemFromThenOn)
{
    const tRef<cGpuTexture> texture = MakeTexture<argb>(2, ePixelFormat::A8R8G8B8, {ArgbWhite, ArgbWhite});
    m_Device->SetTexture(0, texture);
    Combine(0, eTextureOp::SelectArg1, eTextureArg::Texture);
    DrawRect({0, 0, 2, 1}, 0);
    ASSERT_TRUE(texture->ArePixelsKept());

    *reinterpret_cast<argb*>(texture->Lock(0, 0, 1, 0).Bits) = argb(255, 255, 0, 0);
    texture->Unlock();
    DrawRect({0, 0, 2, 1}, 0);

    const cPicture picture = Picture();
    EXPECT_TRUE(IsColor(picture.At(0, 0), ArgbWhite, 0));
    EXPECT_TRUE(IsColor(picture.At(1, 0), argb(255, 255, 0, 0), 0));
    EXPECT_FALSE(texture->ArePixelsKept());
}

/// At the program's end the device is told to forget them first, and then copies nothing back.
TEST(PixelKeepingDevice, GivesThePixelsBackBeforeItGoesUnlessToldToForgetThem)
{
    for (const bool forget : {false, true})
    {
        cWindow window({.m_Title = "Test", .m_Size = {64, 64}, .m_Hidden = true});
        std::unique_ptr<cOpenGlDevice> device = cOpenGlDevice::Create(window);
        std::vector<std::vector<std::byte>> levels;
        const tRef<cGpuTexture> texture = MakeLevels(*device, ePixelFormat::A8R8G8B8, levels);
        device->UploadTextures();
        ASSERT_TRUE(texture->ArePixelsKept());

        if (forget)
            device->ForgetKeptPixels();
        device.reset();

        for (uint32_t level = 0; level < levels.size(); ++level)
        {
            const std::vector<std::byte> expected =
                forget ? std::vector<std::byte>(levels[level].size()) : levels[level];
            EXPECT_EQ(BytesOf(*texture, level), expected) << "forgotten " << forget << ", level " << level;
        }
        EXPECT_FALSE(texture->ArePixelsKept());
    }
}

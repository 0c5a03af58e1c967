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

/// The corners of a square of red, in pixels, for a strip of two triangles.
std::vector<cScreenVertex> Square(float left, float top, float edge)
{
    const argb red(255, 255, 0, 0);
    const float right = left + edge, bottom = top + edge;
    return {{left, top, 0.5f, 1, red},
            {right, top, 0.5f, 1, red},
            {left, bottom, 0.5f, 1, red},
            {right, bottom, 0.5f, 1, red}};
}

std::vector<std::byte> BytesOf(const cGpuBuffer& buffer)
{
    const std::span<const std::byte> bytes = buffer.Bytes();
    return {bytes.begin(), bytes.end()};
}

/// Makes the picture 64 x 64, clears it and draws the strip of the buffer in stream 0, in its vertices' colour.
cPixelRect DrawnBounds(cGpuDevice& device, const tRef<cGpuVertexBuffer>& buffer)
{
    device.Resize(64, 64);
    device.SetRenderState(eRenderState::Lighting, false);
    device.SetRenderState(eRenderState::CullMode, eCull::None);
    device.SetRenderState(eRenderState::ZEnable, eDepthMode::Off);
    device.SetTextureStageState(0, eStageState::ColorOp, eTextureOp::SelectArg1);
    device.SetTextureStageState(0, eStageState::ColorArg1, eTextureArg::Diffuse);
    device.SetStreamSource(0, buffer, sizeof(cScreenVertex));
    device.SetVertexFormat(cScreenVertex::FVF);
    device.Clear({}, CLEAR_TARGET, 0, 1, 0);
    device.DrawPrimitive(ePrimitive::TriangleStrip, 0, 2);
    return cPicture::Of(device).BoundsOfAllBut(0);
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

TEST_F(PixelKeeping, AVertexBufferDrawnAsFilledIsHeldOnceAndAWriteAfterwardsIsDrawn)
{
    const tRef<cGpuVertexBuffer> buffer = BindVertices(0, cScreenVertex::FVF, Square(0, 0, 10));
    const std::vector<std::byte> filled = BytesOf(*buffer);

    EXPECT_EQ(DrawnBounds(*m_Device, buffer), (cPixelRect{0, 0, 10, 10}));
    ASSERT_TRUE(buffer->AreBytesKept());
    EXPECT_EQ(BytesOf(*buffer), filled);
    EXPECT_FALSE(buffer->AreBytesKept());

    const std::vector<cScreenVertex> moved = Square(20, 20, 10);
    std::memcpy(buffer->Lock().data(), moved.data(), buffer->Size());
    buffer->Unlock();
    EXPECT_EQ(DrawnBounds(*m_Device, buffer), (cPixelRect{20, 20, 30, 30}));
    EXPECT_FALSE(buffer->AreBytesKept());
}

/// Two squares of ten pixels, one at the top left and one at (20, 20); the indices choose which is drawn. The last
/// three indices reach past the vertices, so that a draw of them must be refused.
TEST_F(PixelKeeping, AnIndexBufferDrawnAsFilledIsHeldOnceAndItsDrawsAreStillChecked)
{
    std::vector<cScreenVertex> squares = Square(0, 0, 10);
    std::ranges::copy(Square(20, 20, 10), std::back_inserter(squares));
    BindVertices(0, cScreenVertex::FVF, squares);
    const auto indices = m_Device->CreateIndexBuffer(9 * sizeof(uint16_t), eIndexFormat::Index16);
    const auto fill = [&](std::array<uint16_t, 9> corners) {
        std::memcpy(indices->Lock().data(), corners.data(), indices->Size());
        indices->Unlock();
    };
    const auto drawnBounds = [&](uint32_t startIndex, uint32_t count) {
        m_Device->Clear({}, CLEAR_TARGET, 0, 1, 0);
        m_Device->SetIndices(indices, 0);
        m_Device->SetVertexFormat(cScreenVertex::FVF);
        m_Device->DrawIndexedPrimitive(ePrimitive::TriangleList, startIndex, count);
        return Picture().BoundsOfAllBut(0);
    };

    fill({0, 1, 2, 2, 1, 3, 0, 1, 2});
    EXPECT_EQ(drawnBounds(0, 2), (cPixelRect{0, 0, 10, 10}));
    ASSERT_TRUE(indices->AreBytesKept());
    EXPECT_EQ(drawnBounds(3, 2), (cPixelRect{0, 0, 10, 10}));
    EXPECT_EQ(drawnBounds(4, 2), cPixelRect{}) << "past the end of the buffer";
    EXPECT_TRUE(indices->AreBytesKept()) << "every check was made against what the buffer knew of itself";

    const std::vector<std::byte> filled = BytesOf(*indices);
    EXPECT_EQ(filled.size(), indices->Size());
    EXPECT_EQ(std::memcmp(filled.data(), std::array<uint16_t, 9>{0, 1, 2, 2, 1, 3, 0, 1, 2}.data(), filled.size()), 0);
    EXPECT_FALSE(indices->AreBytesKept());

    fill({4, 5, 6, 6, 5, 7, 0, 1, 8});
    EXPECT_EQ(drawnBounds(0, 2), (cPixelRect{20, 20, 30, 30}));
    EXPECT_EQ(drawnBounds(0, 3), cPixelRect{}) << "index 8 names no vertex";
}

/// A device replaced while the game runs hands the bytes back, and the next device draws them.
TEST(PixelKeepingDevice, GivesABuffersBytesBackForTheNextDeviceUnlessToldToForgetThem)
{
    for (const bool forget : {false, true})
    {
        cWindow window({.m_Title = "Test", .m_Size = {64, 64}, .m_Hidden = true});
        std::unique_ptr<cOpenGlDevice> device = cOpenGlDevice::Create(window);
        const std::vector<cScreenVertex> square = Square(4, 8, 16);
        const tRef<cGpuVertexBuffer> buffer =
            device->CreateVertexBuffer(square.size() * sizeof(cScreenVertex), cScreenVertex::FVF);
        std::memcpy(buffer->Lock().data(), square.data(), buffer->Size());
        buffer->Unlock();
        const std::vector<std::byte> filled = BytesOf(*buffer);
        ASSERT_EQ(DrawnBounds(*device, buffer), (cPixelRect{4, 8, 20, 24}));
        ASSERT_TRUE(buffer->AreBytesKept());

        if (forget)
            device->ForgetKeptPixels();
        device.reset();
        EXPECT_EQ(BytesOf(*buffer), forget ? std::vector<std::byte>(filled.size()) : filled) << "forgotten " << forget;
        EXPECT_FALSE(buffer->AreBytesKept());

        if (!forget)
        {
            device = cOpenGlDevice::Create(window);
            EXPECT_EQ(DrawnBounds(*device, buffer), (cPixelRect{4, 8, 20, 24}));
            device.reset();
        }
    }
}

#include "COMMON/Platform/Gpu/NullDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using enum eVertexRegister;

TEST(DeviceChecks, DrawsThatReachOutsideTheirDataAreDropped)
{
    cNullDevice device;
    device.Resize(8, 8);
    auto isDrawn = [&, seen = size_t{0}]() mutable {
        return std::exchange(seen, device.m_DrawCount) != device.m_DrawCount;
    };

    const uint16_t order[] = {0, 1, 2, 2, 3, 4};
    const auto indices = device.CreateIndexBuffer(sizeof(order), eIndexFormat::Index16);
    std::memcpy(indices->Lock().data(), order, sizeof(order));
    device.SetVertexFormat(FVF_XYZ);
    device.SetStreamSource(0, device.CreateVertexBuffer(4 * 12, FVF_XYZ), 12);

    const struct
    {
        int baseVertex;
        uint32_t startIndex, count;
        bool drawn;
    } cases[] = {{0, 0, 1, true},  {1, 0, 1, true},  {2, 0, 1, false},          {-1, 0, 1, false},
                 {0, 0, 2, false}, {0, 4, 1, false}, {0, 0xFFFFFFFF, 1, false}, {0, 0, 0x55555556, false}};
    for (const auto& [baseVertex, startIndex, count, drawn] : cases)
    {
        device.SetIndices(indices, baseVertex);
        device.DrawIndexedPrimitive(ePrimitive::TriangleList, startIndex, count);
        EXPECT_EQ(isDrawn(), drawn) << baseVertex << ' ' << startIndex << ' ' << count;
    }

    const float vertices[4 * 3] = {};
    device.DrawIndexedPrimitiveUP(ePrimitive::TriangleList, 4, 2, order, eIndexFormat::Index16, vertices, 12);
    EXPECT_FALSE(isDrawn());

    device.SetVertexFormat(FVF_XYZ | FVF_NORMAL);
    device.DrawPrimitive(ePrimitive::PointList, 0, 1);
    device.DrawPrimitiveUP(ePrimitive::PointList, 1, vertices, 12);
    EXPECT_FALSE(isDrawn()) << "the format is longer than the stride";
}

TEST(VertexLayout, FormatsAndDeclarationsAgree)
{
    using enum eVertexType;
    const cVertexLayout skinned = cVertexLayout::FromFvf(FVF_XYZB3 | FVF_LASTBETA_UBYTE4 | FVF_NORMAL | FVF_TEX1);
    const uint32_t declared[] = {StreamToken(0),
                                 RegisterToken(Position, Float3),
                                 RegisterToken(BlendWeights, Float2),
                                 RegisterToken(BlendIndices, UByte4),
                                 RegisterToken(Normal, Float3),
                                 RegisterToken(TexCoord0, Float2),
                                 DECLARATION_END};
    EXPECT_EQ(skinned[Normal].m_Offset, 24);
    EXPECT_EQ(cVertexLayout::FromDeclaration(declared), skinned);
    EXPECT_EQ(cVertexLayout::FromDeclaredTypes(declared), skinned);

    const cVertexLayout fourSets = cVertexLayout::FromFvf(0x540402);
    EXPECT_EQ(fourSets[TexCoordRegister(3)].m_Offset, 12 + 8 + 12 + 12);
    EXPECT_EQ(fourSets.Extent(0), 56u);
}

// A colour clear left for later is made just before anything could tell that it was not made at once, and left out
// where what comes first writes every pixel that it would have cleared.
TEST(DeviceChecks, AColorClearLeftForLaterIsMadeOnlyWhenSomethingCouldTell)
{
    constexpr argb PENDING(255, 1, 2, 3);
    enum class eClear
    {
        Made,
        LeftOut,
        Pending, // Depth and stencil tell nothing of colour.
    };
    using enum eClear;
    const float triangle[3 * 3] = {};
    const std::vector<std::tuple<const char*, std::function<void(cNullDevice&)>, eClear>> cases = {
        {"a draw", [&](cNullDevice& device) { device.DrawPrimitiveUP(ePrimitive::TriangleList, 1, triangle, 12); },
         Made},
        {"a read",
         [](cNullDevice& device) {
             std::vector<argb> pixels(64);
             device.ReadBackBuffer(pixels);
         },
         Made},
        {"a present", [](cNullDevice& device) { device.Present(); }, Made},
        {"pixels kept",
         [](cNullDevice& device) {
             cKeptPixels kept;
             device.KeepPixels(kept, {0, 0, 4, 4});
         },
         Made},
        {"a texture standing in",
         [](cNullDevice& device) {
             device.SetRenderTarget(device.CreateTexture({4, 4, 1, ePixelFormat::A8R8G8B8}));
         },
         Made},
        {"a colour clear of a part",
         [](cNullDevice& device) {
             const cPixelRect part{0, 0, 4, 8};
             device.Clear(std::span(&part, 1), CLEAR_TARGET, ArgbBlack, 1, 0);
         },
         Made},
        {"a clear of depth and stencil",
         [](cNullDevice& device) { device.Clear({}, CLEAR_DEPTH | CLEAR_STENCIL, ArgbBlack, 1, 0); }, Pending},
        {"a colour clear of the whole", [](cNullDevice& device) { device.Clear({}, CLEAR_TARGET, ArgbBlack, 1, 0); },
         LeftOut},
        {"the picture written whole",
         [](cNullDevice& device) { device.WriteBackBuffer(std::vector<argb>(64, ArgbBlack)); }, LeftOut},
        {"a picture of another size written",
         [](cNullDevice& device) { device.WriteBackBuffer(std::vector<argb>(32, ArgbBlack)); }, Made},
        {"a draw vouched to cover it",
         [&](cNullDevice& device) {
             device.WillCover();
             device.DrawPrimitiveUP(ePrimitive::TriangleList, 1, triangle, 12);
         },
         LeftOut},
        {"a cover vouched for less",
         [&](cNullDevice& device) {
             device.SetScissor({0, 0, 8, 4});
             device.WillCover();
             device.DrawPrimitiveUP(ePrimitive::TriangleList, 1, triangle, 12);
         },
         Made},
    };
    for (const auto& [name, step, expected] : cases)
    {
        cNullDevice device;
        device.Resize(8, 8);
        device.SetVertexFormat(FVF_XYZ);
        device.m_Recording = true;
        device.ClearColorLater(PENDING);
        EXPECT_TRUE(device.m_Clears.empty()) << name;
        step(device);
        const auto made = std::ranges::find_if(device.m_Clears, [&](const cRecordedClear& clear) {
            return clear.m_Color == PENDING && clear.m_Flags == CLEAR_TARGET && clear.m_Rect == cPixelRect{0, 0, 8, 8};
        });
        EXPECT_EQ(made != device.m_Clears.end(), expected == Made) << name;
        EXPECT_EQ(device.IsColorClearPending(), expected == Pending) << name;
    }
}

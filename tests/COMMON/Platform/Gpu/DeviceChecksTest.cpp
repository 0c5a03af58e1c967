#include "COMMON/Platform/Gpu/NullDevice.h"

#include <gtest/gtest.h>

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

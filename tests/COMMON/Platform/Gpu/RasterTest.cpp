#include "tests/COMMON/Platform/Gpu/PictureFixture.h"

#include <epoxy/gl.h>

using Raster = cPictureTest;

namespace
{
cScreenVertex At(float x, float y, argb color = ArgbWhite)
{
    return {x, y, 1, 0, color};
}
} // namespace

TEST_F(Raster, TexelsLandOnPixelsUnblurred)
{
    std::vector<argb> texels;
    for (int i = 0; i < 64 * 64; ++i)
        texels.emplace_back(255, (i + i / 64) % 2 * 255, i % 64 * 4, i / 64 * 4);
    m_Device->SetTexture(0, MakeTexture(64, ePixelFormat::A8R8G8B8, texels));
    Combine(0, eTextureOp::SelectArg1, eTextureArg::Texture);
    Set(0, eStageState::MagFilter, eTextureFilter::Linear);
    Set(0, eStageState::MinFilter, eTextureFilter::Linear);

    DrawRect({30, 50, 94, 114}, 0);
    const cPicture picture = Picture();
    for (int i = 0; i < 64 * 64; ++i)
        ASSERT_TRUE(IsColor(picture.At(30 + i % 64, 50 + i / 64), texels[i], 2)) << i;
}

TEST_F(Raster, ViewportClipsProjectedVerticesAndClearsButMovesNeither)
{
    m_Device->SetViewport({40, 60, 100, 50});
    DrawRect({20, 80, 70, 200}, ArgbWhite);
    EXPECT_EQ(Picture().BoundsOfAllBut(0), (cPixelRect{40, 80, 70, 110}));

    const cPixelRect wide{0, 70, SIZE, 75};
    m_Device->Clear({&wide, 1}, CLEAR_TARGET, 0xFF0000, 1, 0);
    EXPECT_EQ(Picture().Count(0xFF0000), 500u);
}

TEST_F(Raster, ScissorNarrowsTheViewportUntilItIsLifted)
{
    m_Device->SetViewport({40, 60, 100, 50});
    m_Device->SetScissor({0, 70, 60, 200});
    DrawRect({20, 80, 70, 200}, ArgbWhite);
    EXPECT_EQ(Picture().BoundsOfAllBut(0), (cPixelRect{40, 80, 60, 110}));
    m_Device->Clear({}, CLEAR_TARGET, 0xFF0000, 1, 0);
    EXPECT_EQ(Picture().Count(0xFF0000), 20u * 40);

    m_Device->SetScissor(NO_SCISSOR);
    DrawRect({20, 80, 70, 200}, 0x00FF00);
    EXPECT_EQ(Picture().Count(0x00FF00), 30u * 30);
}

TEST_F(Raster, LinesIncludeTheirLastPixelOnce)
{
    Set(eRenderState::AlphaBlendEnable, true);
    Set(eRenderState::DestBlend, eBlend::One);
    const argb grey = 0x606060;
    Draw(ePrimitive::LineList, 3,
         {At(10, 10, grey), At(19, 10, grey), At(30, 29, grey), At(30, 20, grey), At(40, 40, grey), At(49, 49, grey)});
    Draw(ePrimitive::LineStrip, 2, {At(69, 60, grey), At(60, 60, grey), At(60, 69, grey)});

    EXPECT_EQ(Picture().Count(grey), 3u * 10 + 19);
    EXPECT_EQ(Picture().BoundsOfAllBut(0), (cPixelRect{10, 10, 70, 70}));
}

TEST_F(Raster, CullingGoesByTheTurnOnScreenInEveryKindOfPrimitive)
{
    for (const eCull cull : {eCull::Clockwise, eCull::CounterClockwise})
    {
        Set(eRenderState::CullMode, cull);
        Draw(ePrimitive::TriangleStrip, 2, {At(0, 0), At(10, 0), At(0, 10), At(10, 10)});
        Draw(ePrimitive::TriangleFan, 2, {At(20, 0), At(30, 0), At(30, 10), At(20, 10)});
        EXPECT_EQ(Picture().Count(ArgbWhite), cull == eCull::Clockwise ? 0u : 200u);
    }
}

TEST_F(Raster, DrawsOfEqualStateMergeAndKeepTheirOrder)
{
    const auto texture = PlainTexture(ArgbWhite);
    Combine(0, eTextureOp::Modulate, eTextureArg::Texture, eTextureArg::Diffuse);
    for (int i = 0; i < 100; ++i)
    {
        m_Device->SetTexture(0, nullptr);
        m_Device->SetTexture(0, texture);
        DrawRect({i, i, i + 100, i + 100}, argb(255, 255, 2 * i, 0));
    }

    // Neither the texture's new pixels nor its end may reach the draws that still wait.
    std::memset(texture->Lock().Bits, 0, sizeof(argb));
    texture->Unlock();
    DrawRect({0, 0, 1, 1}, ArgbWhite);
    m_Device->SetTexture(0, nullptr);

    EXPECT_EQ(m_Device->CountDriverDraws(), 2u);
    EXPECT_TRUE(IsColor(Picture().At(60, 60), argb(255, 255, 120, 0)));
    EXPECT_TRUE(IsColor(Picture().At(0, 0), 0));
}

TEST_F(Raster, BuffersAreDrawnFromTheirOffsetsAndSeeLaterWrites)
{
    const auto vertices = BindVertices(0, cScreenVertex::FVF, std::vector{At(0, 0), At(1, 1), At(2, 2), At(3, 3)});
    const auto indices = m_Device->CreateIndexBuffer(3 * sizeof(uint32_t), eIndexFormat::Index32);
    const uint32_t order[] = {0, 2, 9};
    std::memcpy(indices->Lock().data(), order, sizeof(order));
    indices->Unlock();
    m_Device->SetIndices(indices, 1);
    m_Device->SetVertexFormat(cScreenVertex::FVF);
    m_Device->DrawIndexedPrimitive(ePrimitive::PointList, 1, 1);
    EXPECT_EQ(Picture().BoundsOfAllBut(0), (cPixelRect{3, 3, 4, 4}));

    reinterpret_cast<cScreenVertex*>(vertices->Lock().data())[3] = At(7, 9);
    vertices->Unlock();
    m_Device->Present();
    m_Device->DrawIndexedPrimitive(ePrimitive::PointList, 1, 1);
    EXPECT_EQ(Picture().BoundsOfAllBut(0), (cPixelRect{3, 3, 8, 10}));
}

TEST_F(Raster, DrawsFromMemoryLandWhenTheyGoRoundTheStoreOrOutgrowIt)
{
    // A rectangle, then triangles with no area, so that one draw fills a good part of the store or more than all.
    const auto drawLarge = [&](const cPixelRect& rect, argb color, size_t vertexCount) {
        const float left = rect.Left - 0.5f, top = rect.Top - 0.5f, right = rect.Right - 0.5f,
                    bottom = rect.Bottom - 0.5f;
        std::vector<cScreenVertex> vertices(vertexCount, At(-8, -8));
        const cScreenVertex corners[] = {At(left, top, color),  At(right, top, color),    At(left, bottom, color),
                                         At(right, top, color), At(right, bottom, color), At(left, bottom, color)};
        std::ranges::copy(corners, vertices.begin());
        m_Device->SetVertexFormat(cScreenVertex::FVF);
        m_Device->DrawPrimitiveUP(ePrimitive::TriangleList, vertexCount / 3, vertices.data(), sizeof(cScreenVertex));
    };

    std::vector<argb> colors;
    for (int frame = 0; frame < 3; ++frame)
    {
        for (const size_t vertexCount : {6'000u, 24'000u, 15'000u, 90'000u, 21'000u})
        {
            colors.emplace_back(255, 40 * frame + 20, static_cast<uint8_t>(colors.size() * 16), 200);
            drawLarge(NextCell(), colors.back(), vertexCount);
        }
        const cPicture picture = Picture();
        for (size_t cell = colors.size() - 5; cell < colors.size(); ++cell)
            EXPECT_TRUE(
                IsColor(picture.At(cell % (SIZE / CELL) * CELL + CELL / 2, cell / (SIZE / CELL) * CELL + CELL / 2),
                        colors[cell]))
                << "frame " << frame << ", draw " << cell;
        m_Device->Present();
    }
}

TEST_F(Raster, MarkersAreFoundAndErasedOnTheDevice)
{
    const argb marker = 0x00F8F8F8;
    std::vector<cScreenVertex> markers{At(SIZE - 1, 5, marker), At(SIZE, 5, marker), At(-0.5f, 200.7f, marker)};
    for (int i = 0; i < 300; ++i)
        markers.push_back(At(i % 100 * 2, 10 + i / 100, marker));

    m_Device->Clear({}, CLEAR_TARGET, 0x204060, 1, 0);
    for (const cScreenVertex& each : markers)
        Draw(ePrimitive::PointList, 1, {At(std::trunc(each.x), std::trunc(each.y), marker)});
    DrawRect({0, 11, 100, 12}, 0xF8F8F7);

    cMarkerQuery query;
    m_Device->StartMarkerQuery(query, markers, {});
    DrawRect({0, 100, 10, 110}, 0xFF0000);
    m_Device->Present();
    m_Device->FinishMarkerQuery(query);

    std::vector<uint8_t> expected(markers.size(), 1);
    expected[1] = 0;
    std::fill_n(expected.begin() + 103, 50, 0);
    EXPECT_EQ(query.m_Found, expected);
    EXPECT_EQ(Picture().Count(0x204060), SIZE * SIZE - 100u - 100u);
}

TEST_F(Raster, WindowShowsThePictureUprightLetterboxedAndThroughTheGammaRamp)
{
    // An off-screen window has no second buffer to swap to, so it can be read after presenting.
    const auto shownAt = [](int x, int y) {
        GLint picture = 0;
        argb pixel;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &picture);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, SIZE - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
        return pixel;
    };
    std::vector<argb> pixels(SIZE * SIZE, 0xFFFFFFFF);
    pixels[0] = 0xFF204060;
    m_Device->WriteBackBuffer(pixels);

    m_Device->Present();
    EXPECT_TRUE(IsColor(shownAt(CELL, 0), 0x204060));
    EXPECT_TRUE(IsColor(shownAt(CELL - 1, 0), 0));
    EXPECT_TRUE(IsColor(shownAt(CELL + SIZE - 1, SIZE - 1), ArgbWhite));
    EXPECT_TRUE(IsColor(shownAt(CELL + SIZE, SIZE - 1), 0));

    cGammaRamp ramp;
    for (int i = 0; i < 256; ++i)
        ramp.Red[i] = 257 * i, ramp.Green[i] = 257 * (i / 2), ramp.Blue[i] = 257 * (255 - i);
    m_Device->SetGammaRamp(ramp);
    m_Device->Present();
    EXPECT_TRUE(IsColor(shownAt(CELL, 0), 0x20209F));
    EXPECT_EQ(Picture().m_Pixels, pixels);
}

TEST_F(Raster, ARehearsedDrawMakesItsProgramAndLeavesThePictureAlone)
{
    m_Device->Clear({}, CLEAR_TARGET, 0x102030, 1, 0);
    const cPicture before = Picture();
    const size_t programs = m_Device->CountPrograms();

    m_Device->SetRehearsing(true);
    m_Device->SetTexture(0, PlainTexture(ArgbWhite));
    Combine(0, eTextureOp::Modulate, eTextureArg::Texture, eTextureArg::Diffuse);
    DrawRect({10, 10, 50, 50}, 0xFF0000);
    const auto buffer = BindVertices<cScreenVertex>(0, cScreenVertex::FVF, {At(0, 0), At(60, 0), At(0, 60)});
    m_Device->SetVertexFormat(cScreenVertex::FVF);
    Set(eRenderState::AlphaTestEnable, true);
    Set(eRenderState::AlphaFunc, eCompare::Greater);
    m_Device->DrawPrimitive(ePrimitive::TriangleList, 0, 1);
    m_Device->Clear({}, CLEAR_TARGET, 0x00FF00, 1, 0);
    m_Device->SetRehearsing(false);

    EXPECT_EQ(m_Device->CountPrograms(), programs + 2);
    EXPECT_EQ(Picture().Count(0x102030), before.Count(0x102030));

    // What was rehearsed is drawn without anything new, in the whole of the viewport.
    m_Device->SetVertexFormat(cScreenVertex::FVF);
    m_Device->DrawPrimitive(ePrimitive::TriangleList, 0, 1);
    Set(eRenderState::AlphaTestEnable, false);
    DrawRect({10, 10, 50, 50}, 0xFF0000);
    EXPECT_EQ(m_Device->CountPrograms(), programs + 2);
    EXPECT_EQ(Picture().Count(0xFF0000), 40u * 40);
    EXPECT_GT(Picture().Count(ArgbWhite), 0u);
}

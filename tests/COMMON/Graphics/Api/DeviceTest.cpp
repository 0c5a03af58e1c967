#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Graphics/Buffers/BaseIndexBuffer.h"
#include "COMMON/Graphics/Buffers/BaseVertexBuffer.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Platform/Os/Clock.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"

#include <gmock/gmock.h>

using namespace cGfxApi;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using GfxApi = cNullGraphicsTest;

namespace
{
tRef<cTexture> MakeTexture()
{
    tRef<cTexture> texture = cTexture::New();
    texture->Create(2, 2, 1, 0, ePixelFormat::A8R8G8B8, ePool::Managed, STORAGE_DEVICE);
    return texture;
}
} // namespace

// The sizes offered are those that the display holds, in the order of the list: a display of 1280 x 800 holds no
// 4:3 size above 1024 x 768.
TEST(GfxApiQueries, DisplayModesAreTheFourThirdsSizesThatTheDisplayHolds)
{
    const auto sizes = [](cPixelSize display) {
        std::vector<cDisplayMode> modes;
        EnumDisplayModes(modes, display);
        std::vector<std::pair<int, int>> result;
        for (const cDisplayMode& mode : modes)
            result.emplace_back(mode.Width, mode.Height);
        return result;
    };
    using tSizes = std::vector<std::pair<int, int>>;
    EXPECT_EQ(sizes({1280, 800}), (tSizes{{800, 600}, {1024, 768}}));
    EXPECT_EQ(sizes({1024, 768}), (tSizes{{800, 600}, {1024, 768}}));
    EXPECT_EQ(sizes({1600, 900}), (tSizes{{800, 600}, {1024, 768}, {1152, 864}}));
    EXPECT_EQ(sizes({640, 480}), tSizes{});
    EXPECT_EQ(sizes({}).size(), 6U) << "a display of unknown size";
    EXPECT_EQ(sizes({1920, 1200}).back(), (std::pair{1600, 1200}));
}

TEST(GfxApiStart, OnlyTheLastResortThrows)
{
    Init();
    EXPECT_THROW(Init(), cException);
    EXPECT_FALSE(CreateDevice(nullptr, false, 1024, 768));
    EXPECT_THAT([] { CreateDevice(nullptr, false, 800, 600); },
                testing::ThrowsMessage<cException>(HasSubstr("hardware acceleration not found!")));
    EXPECT_EQ(Device, nullptr);
}

TEST(GfxApiStart, AnOldDriverGetsOneClearMessageAndAFailingStatus)
{
    const auto [status, output] = Testing::RunCommand("MESA_GL_VERSION_OVERRIDE=2.1 " +
                                                      (Testing::BuildDirectory() / "tests/PointerEcho").string());
    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, HasSubstr("needs OpenGL 3.3"));
    EXPECT_EQ(output.find("needs OpenGL"), output.rfind("needs OpenGL"));
}

TEST(GfxApiStart, WithoutAStencilNoneIsCleared)
{
    Init(eBackend::Null);
    CreateDevice(nullptr, false, 800, 600, eDepthFormat::D16);
    cNullGraphics::Device().m_Recording = true;

    Clear({}, CLEAR_STENCIL, 0);
    ClearBuffers();
    ASSERT_EQ(cNullGraphics::Device().m_Clears.size(), 1u);
    EXPECT_EQ(cNullGraphics::Device().m_Clears[0].m_Flags, CLEAR_TARGET | CLEAR_DEPTH);
}

// The interface is laid out on a 4:3 screen: a size of another shape is drawn at the largest 4:3 picture within it,
// for the window to letterbox, so that the interface's texts stay on its pictures.
TEST(GfxApiStart, APictureOfAnotherShapeIsTheLargestOfTheScreensShapeWithinIt)
{
    Init(eBackend::Null);
    struct cCase
    {
        int m_Width, m_Height;
        int m_PictureWidth, m_PictureHeight;
    };
    for (const cCase& c : {cCase{1024, 768, 1024, 768}, cCase{1280, 800, 1066, 800}, cCase{1920, 1080, 1440, 1080},
                           cCase{800, 1000, 800, 600}})
    {
        ASSERT_TRUE(CreateDevice(nullptr, false, c.m_Width, c.m_Height)) << c.m_Width << " x " << c.m_Height;
        EXPECT_EQ(PresentParams.BackBufferWidth, c.m_PictureWidth) << c.m_Width << " x " << c.m_Height;
        EXPECT_EQ(PresentParams.BackBufferHeight, c.m_PictureHeight) << c.m_Width << " x " << c.m_Height;
        EXPECT_FLOAT_EQ(ScreenWidth, static_cast<float>(c.m_PictureWidth));
    }
}

TEST_F(GfxApi, ResetTakesANewSizeAndKeepsTheOldOneWhenRefused)
{
    SetLight(3, InitLightRecord(eLightType::Point));
    SetScissor({1, 2, 3, 4});
    DisplaySettings request{.BackBufferWidth = 1024, .BackBufferHeight = 768};
    ResetDevice(&request);
    EXPECT_EQ(State().m_Scissor, NO_SCISSOR) << "A new back buffer has none of the old one's scissor";
    EXPECT_FLOAT_EQ(ScaleX, 1.28f);
    EXPECT_FLOAT_EQ(InvScaleY, 0.78125f);
    EXPECT_EQ(State().m_Lights[3].Type, eLightType::Point);

    for (const int width : {0, 1 << 20})
    {
        SetViewport({1, 2, 3, 4});
        SetScissor({1, 2, 3, 4});
        request = {.BackBufferWidth = width, .BackBufferHeight = 600, .MultiSampleType = 2};
        ResetDevice(&request);
        EXPECT_EQ(GetViewport(), (cViewport{0, 0, 1024, 768}));
        EXPECT_EQ(State().m_Scissor, NO_SCISSOR) << "The whole picture can be drawn to again";
        EXPECT_EQ(PresentParams.MultiSampleType, 2);
    }
}

TEST_F(GfxApi, FrameRateCountsOnlyFullFramesAndForgetsOldOnes)
{
    cManualClock clock;
    EndRender(false);
    EXPECT_EQ(GetFrameRate(), 0);
    EndRender();
    EXPECT_EQ(GetFrameRate(), 1000);
    clock.Advance(25ms);
    EndRender();
    EXPECT_FLOAT_EQ(GetFrameRate(), 1000 / 13.0f);

    for (int frame = 0; frame < 200; ++frame)
    {
        clock.Advance(100ms);
        EndRender();
    }
    EXPECT_NEAR(GetFrameRate(), 10, 0.01);
}

TEST_F(GfxApi, KnownStatesAreNotSentAgainUntilThePipelineChanges)
{
    const auto isSent = [] {
        Device().SetRenderState(eRenderState::CullMode, eCull::None);
        SetRenderState(eRenderState::CullMode, eCull::Clockwise);
        return State().Get<eCull>(eRenderState::CullMode) == eCull::Clockwise;
    };
    EXPECT_TRUE(isSent());
    SetVertexShader(0x42);
    SetVertexShader(0x540402);
    EXPECT_FALSE(isSent()) << "a format stays a format, however large";
    SetVertexShader(Device().CreateVertexShader({}, eVertexProgram::Plain));
    EXPECT_TRUE(isSent());

    Device().SetRenderState(eRenderState::CullMode, eCull::None);
    FlushRenderStates();
    EXPECT_EQ(State().Get<eCull>(eRenderState::CullMode), eCull::Clockwise);
    EXPECT_EQ(State().Get<eFillMode>(eRenderState::FillMode), eFillMode::Solid) << "unknown values are not sent";

    SetRenderStateTracked(eRenderState::TextureFactor, UNKNOWN_STATE);
    EXPECT_EQ(State().Get(eRenderState::TextureFactor), UNKNOWN_STATE);
}

TEST_F(GfxApi, AConstantIsSentAgainFromTheSameAddress)
{
    cShaderConstant constant{1};
    SetVertexShaderConstant(4, {&constant, 1});
    constant[0] = 2;
    SetVertexShaderConstant(4, {&constant, 1});
    EXPECT_EQ(State().m_Constants[4][0], 2);
}

TEST_F(GfxApi, ADyingTextureLeavesExactlyItsStages)
{
    tRef<cTexture> dying = MakeTexture(), staying = MakeTexture();
    BeginRender();
    for (const uint32_t stage : {0, 1, 2, 2})
        SetTexture(stage, stage == 1 ? staying.Get() : dying.Get());
    dying.Reset();

    EXPECT_EQ(TextureChangeCount, 5);
    EXPECT_EQ(State().m_Textures, (decltype(State().m_Textures){nullptr, staying->GetDeviceObject()}));
}

TEST_F(GfxApi, BuffersAreBoundAgainAfterADrawFromMemoryAndReleasedWithTheDevice)
{
    cBaseVertexBuffer vertices;
    cBaseIndexBuffer indices;
    vertices.Create(STORAGE_DEVICE, 0, ePool::Managed, cColorVertex::FVF, 3);
    indices.Create(STORAGE_DEVICE, 0, ePool::Managed, eIndexFormat::Index16, 3);

    BeginRender();
    for (int round = 0; round < 2; ++round)
    {
        const cColorVertex line[2];
        DrawVertices(ePrimitive::LineList, 1, line);
        SetStreamSource(0, &vertices);
        SetIndices(&indices, 0);
        DrawIndexedPrimitive(ePrimitive::TriangleList, 0, 3, 0, 0);
    }
    EXPECT_EQ(Draws().size(), 4u);
    EXPECT_EQ(PrimitiveCount, 4) << "a count of 0 draws one";

    Release();
    EXPECT_FALSE(vertices.GetDeviceBuffer() || indices.GetDeviceBuffer());
}

TEST_F(GfxApi, LockedMarkersAreFoundOnceAndTheirErasureIsWrittenBack)
{
    const argb marker = 0x00F8F8F8, neighbour = 0xFF102030;
    std::vector<argb> pixels(800 * 600);
    pixels[0] = pixels[799] = 0xFFF8F9F8;
    pixels[798] = neighbour;
    Device().WriteBackBuffer(pixels);

    const cScreenVertex markers[] = {
        {-0.5f, 0, 0, 1, marker}, {799, 0, 0, 1, marker}, {799, 0, 0, 1, marker}, {800, 0, 0, 1, 0}};
    const auto test = [&](argb tolerance) {
        std::vector<uint8_t> found(std::size(markers), 7);
        TestMarkerPixels(markers, found, tolerance);
        return found;
    };
    EXPECT_THAT(test(0x0100), testing::Each(0)) << "nothing is locked";
    LockSurface();
    EXPECT_THAT(test(0), testing::Each(0));
    EXPECT_THAT(test(0x0100), ElementsAre(1, 1, 0, 0));
    UnlockSurface();
    EXPECT_EQ(GetBackBuffer()[799], neighbour);
}

TEST(GfxApiQueries, LaterStreamsBringEverythingButTheirPosition)
{
    const uint32_t first[] = {StreamToken(0), 1, 2, DECLARATION_END},
                   second[] = {StreamToken(0), 3, 4, DECLARATION_END};
    EXPECT_THAT(CombineDeclarations({{first, second}}),
                ElementsAre(StreamToken(0), 1, 2, StreamToken(1), 4, DECLARATION_END));
    EXPECT_THAT(CombineDeclarations({{first, {}}}), testing::IsEmpty());
}

#include "COMMON/Math/Scalar.h"
#include "tests/COMMON/Platform/Gpu/PictureFixture.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"

#include <epoxy/gl.h>

using PixelStage = cPictureTest;
using enum eTextureArg;

namespace
{
constexpr argb TEXEL{0x60C08040}, DIFFUSE{0xA0306090}, FACTOR{0x30E02070}, BEHIND{0xFF50A0F0};
constexpr frgba T(TEXEL), D(DIFFUSE), F(FACTOR), B(BEHIND), ONE = FrgbaWhite;

constexpr frgba All(float value)
{
    return {value, value, value, value};
}
} // namespace

TEST_F(PixelStage, EveryOperationFollowsItsFormula)
{
    using enum eTextureOp;
    const frgba signedProduct = (T - All(0.5f)) * (F - All(0.5f));
    const std::pair<eTextureOp, frgba> cases[] = {
        {Disable, D},
        {SelectArg1, T},
        {SelectArg2, F},
        {Modulate, T * F},
        {Modulate2x, T * F * 2},
        {Modulate4x, T * F * 4},
        {Add, T + F},
        {AddSigned, T + F - All(0.5f)},
        {AddSigned2x, (T + F - All(0.5f)) * 2},
        {Subtract, T - F},
        {AddSmooth, T + F * (ONE - T)},
        {BlendDiffuseAlpha, T * D.a + F * (1 - D.a)},
        {BlendTextureAlpha, T * T.a + F * (1 - T.a)},
        {BlendFactorAlpha, T * F.a + F * (1 - F.a)},
        {BlendTextureAlphaPremultiplied, T + F * (1 - T.a)},
        {BlendCurrentAlpha, T * D.a + F * (1 - D.a)},
        {Premodulate, T},
        {ModulateAlphaAddColor, T + F * T.a},
        {ModulateColorAddAlpha, T * F + All(T.a)},
        {ModulateInvAlphaAddColor, F * (1 - T.a) + T},
        {ModulateInvColorAddAlpha, (ONE - T) * F + All(T.a)},
        {DotProduct3, All(4 * (signedProduct.r + signedProduct.g + signedProduct.b))},
        {MultiplyAdd, D + T * F},
        {Lerp, D * T + (ONE - D) * F},
    };

    m_Device->SetTexture(0, PlainTexture(TEXEL));
    Set(eRenderState::TextureFactor, FACTOR);
    Set(0, eStageState::ColorArg0, Diffuse);
    for (const auto& [op, expected] : cases)
    {
        Combine(0, op, Texture, Factor);
        DrawRect(NextCell(), DIFFUSE);
        EXPECT_TRUE(IsColor(CellColor(), expected)) << "operation " << static_cast<int>(op);
    }
}

TEST_F(PixelStage, StagesHandTheirResultsOn)
{
    const auto check = [this](const frgba& expected) {
        DrawRect(NextCell(), DIFFUSE);
        return IsColor(CellColor(), expected);
    };
    Set(eRenderState::TextureFactor, FACTOR);
    m_Device->SetTexture(0, PlainTexture(TEXEL));

    Combine(0, eTextureOp::Modulate, Texture, Diffuse);
    Combine(1, eTextureOp::Modulate, Current | Complement, Current | AlphaReplicate);
    EXPECT_TRUE(check((ONE - T * D) * (T.a * D.a)));

    Set(0, eStageState::ResultArg, Temp);
    Combine(1, eTextureOp::Add, Temp, Current);
    EXPECT_TRUE(check(T * D + D));

    Set(0, eStageState::ResultArg, Current);
    Combine(1, eTextureOp::Modulate, Texture, Factor);
    Combine(2, eTextureOp::Add, Current, Factor);
    EXPECT_TRUE(check(T * D + F)) << "a stage without its texture passes on what it gets";

    Set(1, eStageState::ColorOp, eTextureOp::Disable);
    EXPECT_TRUE(check(T * D)) << "a disabled stage ends the chain";
}

TEST_F(PixelStage, BumpMapMovesTheNextStagesCoordinates)
{
    m_Device->SetTexture(0, MakeTexture<int8_t>(1, ePixelFormat::V8U8, {-32, 0}));
    m_Device->SetTexture(1, MakeTexture<argb>(4, ePixelFormat::A8R8G8B8, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
    Combine(0, eTextureOp::BumpEnvMap, Texture);
    Combine(1, eTextureOp::SelectArg1, Texture);
    Set(0, eStageState::BumpMatrix00, 1.0f);
    Set(1, eStageState::TexCoordIndex, 0);

    DrawRect(NextCell(), DIFFUSE);
    EXPECT_TRUE(IsColor(CellColor(), 0x00FF00)) << "a quarter to the left of the blue texel";
}

TEST_F(PixelStage, BlendingFollowsItsFormula)
{
    using enum eBlend;
    const struct
    {
        eBlend source, destination;
        eBlendOp op;
        frgba expected;
    } cases[] = {
        {SrcAlpha, InvSrcAlpha, eBlendOp::Add, D * D.a + B * (1 - D.a)},
        {One, One, eBlendOp::Add, D + B},
        {Zero, SrcColor, eBlendOp::Add, B * D},
        {DestColor, InvSrcColor, eBlendOp::Add, D * B + B * (ONE - D)},
        {InvDestColor, InvDestAlpha, eBlendOp::Add, D * (ONE - B)},
        {SrcAlphaSaturate, DestAlpha, eBlendOp::Add, B},
        {BothInvSrcAlpha, Zero, eBlendOp::Add, D * (1 - D.a) + B * D.a},
        {One, SrcColor, eBlendOp::Subtract, D - B * D},
        {One, One, eBlendOp::ReverseSubtract, B - D},
        {One, One, eBlendOp::Min, D},
        {One, One, eBlendOp::Max, B},
    };

    Set(eRenderState::AlphaBlendEnable, true);
    for (const auto& [source, destination, op, expected] : cases)
    {
        const cPixelRect cell = NextCell();
        m_Device->Clear({}, CLEAR_TARGET, BEHIND, 1, 0);
        Set(eRenderState::SrcBlend, source);
        Set(eRenderState::DestBlend, destination);
        Set(eRenderState::BlendOp, op);
        DrawRect(cell, DIFFUSE);
        EXPECT_TRUE(IsColor(CellColor(), expected)) << "cell " << cell.Left / CELL;
    }

    Set(eRenderState::AlphaBlendEnable, false);
    Set(eRenderState::ColorWriteEnable, COLOR_WRITE_RED | COLOR_WRITE_BLUE);
    DrawRect(NextCell(), ArgbWhite);
    EXPECT_TRUE(IsColor(CellColor(), 0xFF00FF));
}

TEST_F(PixelStage, AlphaTestComparesWholeSteps)
{
    // Whether alphas of 127, 128 and 129 pass against 128, for each comparison in turn.
    const char* const passes[] = {"---", "+--", "-+-", "++-", "--+", "+-+", "-++", "+++"};

    Set(eRenderState::AlphaTestEnable, true);
    Set(eRenderState::AlphaRef, 128);
    for (size_t compare = 0; compare < std::size(passes); ++compare)
    {
        Set(eRenderState::AlphaFunc, compare + 1);
        std::string seen;
        for (const int alpha : {127, 128, 129})
        {
            DrawRect(NextCell(), ArgbWhite.WithAlpha(alpha));
            seen += CellColor() == ArgbWhite ? '+' : '-';
        }
        EXPECT_EQ(seen, passes[compare]);
    }
}

TEST_F(PixelStage, StencilMasksLaterDraws)
{
    Set(eRenderState::StencilEnable, true);
    Set(eRenderState::StencilPass, eStencilOp::Replace);
    Set(eRenderState::StencilRef, 5);
    DrawRect({10, 20, 100, 200}, 0);

    Set(eRenderState::StencilFunc, eCompare::Equal);
    DrawRect({50, 0, SIZE, 120}, ArgbWhite);
    EXPECT_EQ(Picture().BoundsOfAllBut(0), (cPixelRect{50, 20, 100, 120}));
}

// A store that gets its stencil only when a draw first tests it keeps the depth drawn so far, and the stencil holds
// what was last cleared into it.
TEST_F(PixelStage, AStencilThatComesLaterFindsTheDepthAndTheClearedValue)
{
    m_Device->Clear({}, CLEAR_ALL, 0, 1, 7);
    Set(eRenderState::ZEnable, eDepthMode::UseZ);
    Set(eRenderState::ZFunc, eCompare::Less);
    DrawRect({0, 0, 100, 100}, 0xFF0000, 0.25f);

    Set(eRenderState::StencilEnable, true);
    Set(eRenderState::StencilFunc, eCompare::Equal);
    Set(eRenderState::StencilRef, 7);
    DrawRect({50, 0, 150, 100}, 0x00FF00, 0.75f);
    Set(eRenderState::StencilRef, 6);
    DrawRect({0, 100, 150, 200}, 0x0000FF, 0.75f);

    const cPicture picture = Picture();
    EXPECT_EQ(picture.Count(0xFF0000), 100u * 100);
    EXPECT_EQ(picture.Count(0x00FF00), 50u * 100);
    EXPECT_EQ(picture.BoundsOfAllBut(0), (cPixelRect{0, 0, 150, 100}));
}

// Each clear of a part holds where it cleared, the later over the earlier, in a stencil that comes later as in one
// kept from the start.
TEST_F(PixelStage, AStencilThatComesLaterHoldsWhatEachClearLeftWhere)
{
    m_Device->Clear({}, CLEAR_ALL, 0, 1, 2);
    const cPixelRect firstPart{0, 0, 150, 250}, secondPart{0, 0, 50, 100};
    m_Device->Clear(std::span(&firstPart, 1), CLEAR_STENCIL, 0, 1, 9);
    m_Device->Clear(std::span(&secondPart, 1), CLEAR_STENCIL, 0, 1, 3);

    Set(eRenderState::StencilEnable, true);
    Set(eRenderState::StencilFunc, eCompare::Equal);
    const std::pair<uint8_t, argb> draws[] = {{9, 0xFFFFFF}, {3, 0x0000FF}, {2, 0x00FF00}};
    for (const auto& [reference, color] : draws)
    {
        Set(eRenderState::StencilRef, reference);
        DrawRect({0, 0, SIZE, SIZE}, color);
    }

    const cPicture picture = Picture();
    EXPECT_EQ(picture.Count(0xFFFFFF), 150u * 250 - 50 * 100);
    EXPECT_EQ(picture.Count(0x0000FF), 50u * 100);
    EXPECT_EQ(picture.Count(0x00FF00), SIZE * SIZE - 150u * 250);
}

// A part cleared in every frame, there where the viewport and the scissor leave room, takes the place of its earlier
// clears rather than bring the stencil of a store that keeps depth alone; many parts that none covers bring it at once,
// and it still holds what each left.
TEST_F(PixelStage, AStencilThatComesLaterHoldsManyClearsOfParts)
{
    const auto attached = [](GLenum attachment, GLenum property) {
        GLint value = GL_NONE;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, property, &value);
        return value;
    };
    m_Device->Clear({}, CLEAR_ALL, 0, 1, 0);
    const bool comesLater = attached(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_FLOAT;
    const auto hasStencil = [&] {
        return attached(GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE;
    };

    m_Device->SetViewport({0, 0, 150, 100});
    m_Device->SetScissor({0, 0, 100, 200});
    for (int frame = 0; frame < 200; ++frame)
        m_Device->Clear({}, CLEAR_STENCIL, 0, 1, 5);
    EXPECT_EQ(hasStencil(), !comesLater) << "a part cleared again and again";
    m_Device->SetViewport({0, 0, SIZE, SIZE});
    m_Device->SetScissor(NO_SCISSOR);
    constexpr int COLUMNS = 100;
    for (int column = 0; column < COLUMNS; ++column)
    {
        const cPixelRect strip{2 * column, 100, 2 * column + 1, 200};
        m_Device->Clear(std::span(&strip, 1), CLEAR_STENCIL, 0, 1, 6);
    }
    EXPECT_TRUE(hasStencil()) << "so many parts";

    Set(eRenderState::StencilEnable, true);
    Set(eRenderState::StencilFunc, eCompare::Equal);
    const std::pair<uint8_t, argb> draws[] = {{5, 0x0000FF}, {6, 0x00FF00}, {0, 0xFFFFFF}};
    for (const auto& [reference, color] : draws)
    {
        Set(eRenderState::StencilRef, reference);
        DrawRect({0, 0, SIZE, SIZE}, color);
    }
    const cPicture picture = Picture();
    EXPECT_EQ(picture.Count(0x0000FF), 100u * 100);
    EXPECT_EQ(picture.Count(0x00FF00), COLUMNS * 100u);
    EXPECT_EQ(picture.Count(0xFFFFFF), SIZE * SIZE - 100u * 100 - COLUMNS * 100);
}

/// A driver that cannot clip depth from 0 to w keeps it in fixed point, and its stencil from the start.
TEST(PixelStageOnAnOlderDriver, DepthAndStencilHoldInFixedPoint)
{
    const auto [status, output] = Testing::RunCommand(
        "MESA_GL_VERSION_OVERRIDE=3.3 MESA_EXTENSION_OVERRIDE=-GL_ARB_clip_control " +
        (Testing::BuildDirectory() / "tests/GpuTests").string() +
        " --gtest_filter=PixelStage.*Stencil*:VertexStage.DepthPartsDistancesEvenlyOutToTheFarPlane");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 5 tests."), output.npos) << output;
}

TEST_F(PixelStage, EveryTextureFormatShowsItsColorAndAlpha)
{
    using enum ePixelFormat;
    constexpr uint16_t RED = 0xF800, BLUE = 0x001F, CODE_2 = 0xAAAA, CODE_3 = 0xFFFF;
    const struct
    {
        ePixelFormat format;
        std::vector<uint16_t> words;
        argb expected;
    } cases[] = {
        {A8R8G8B8, {0x2010, 0x4030}, 0x40302010},
        {X8R8G8B8, {0x2010, 0x4030}, 0xFF302010},
        {R8G8B8, {0x2010, 0x1030, 0x3020}, 0xFF302010},
        {R5G6B5, {0xF81F}, 0xFFFF00FF},
        {X1R5G5B5, {0x03FF}, 0xFF00FFFF},
        {A1R5G5B5, {0x7C00}, 0x00FF0000},
        {A4R4G4B4, {0x8F31}, 0x88FF3311},
        {Dxt1, {RED, BLUE, CODE_2, CODE_2}, 0xFFAA0055},
        {Dxt1, {BLUE, RED, CODE_2, CODE_2}, 0xFF7F007F},
        {Dxt1, {BLUE, RED, CODE_3, CODE_3}, 0x00000000},
        {Dxt3, {0x6666, 0x6666, 0x6666, 0x6666, BLUE, RED, CODE_3, CODE_3}, 0x66AA0055},
        {Dxt5, {0x00E0, 0x2492, 0x9249, 0x4924, RED, BLUE, 0, 0}, 0xC0FF0000},
        {Dxt5, {0xFA00, 0x2492, 0x9249, 0x4924, RED, BLUE, 0, 0}, 0x32FF0000},
    };

    // The test below runs this one again where the driver offers OpenGL 3.3 alone.
    if (std::getenv("MESA_GL_VERSION_OVERRIDE"))
    {
        ASSERT_FALSE(epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"));
    }

    for (const auto& [format, words, expected] : cases)
    {
        m_Device->SetTexture(0, MakeTexture(IsCompressed(format) ? 4 : 1, format, words));
        for (const bool showAlpha : {false, true})
        {
            Combine(0, eTextureOp::SelectArg1, showAlpha ? Texture | AlphaReplicate : Texture);
            DrawRect(NextCell(), 0);
            EXPECT_TRUE(IsColor(CellColor(), showAlpha ? All(frgba(expected).a) : frgba(expected)))
                << std::hex << expected.value;
        }
    }
}

/// Such a driver has no compressed formats, which the device then unpacks, and no 16-bit formats of a size.
TEST(PixelStageOnAnOlderDriver, EveryTextureFormatShowsItsColorAndAlpha)
{
    // A driver reads the overrides once in a process, so the cases run in a new one.
    const auto [status, output] =
        Testing::RunCommand("MESA_GL_VERSION_OVERRIDE=3.3 MESA_EXTENSION_OVERRIDE='-GL_EXT_texture_compression_s3tc "
                            "-GL_ARB_ES2_compatibility' " +
                            (Testing::BuildDirectory() / "tests/GpuTests").string() +
                            " --gtest_filter=PixelStage.EveryTextureFormatShowsItsColorAndAlpha");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), output.npos) << output;
}

TEST_F(PixelStage, MipLevelFollowsTheSizeOnScreenButNotAboveTheLargestAllowed)
{
    const argb levelColors[] = {0xFF0000, 0x00FF00, 0x0000FF};
    const auto texture = m_Device->CreateTexture({2 * CELL, 2 * CELL, 3});
    for (uint32_t level = 0; level < 3; ++level)
        std::fill_n(reinterpret_cast<argb*>(texture->Lock(level).Bits), Square(texture->Width(level)),
                    levelColors[level]);
    m_Device->SetTexture(0, texture);
    Combine(0, eTextureOp::SelectArg1, Texture);

    const std::tuple<eTextureFilter, int, int> cases[] = {
        {eTextureFilter::None, 0, 0}, {eTextureFilter::Point, 0, 1}, {eTextureFilter::Linear, 2, 2}};
    for (const auto& [mipFilter, largestLevel, shownLevel] : cases)
    {
        Set(0, eStageState::MipFilter, mipFilter);
        Set(0, eStageState::MaxMipLevel, largestLevel);
        DrawRect(NextCell(), 0);
        EXPECT_TRUE(IsColor(CellColor(), levelColors[shownLevel]));
    }
}

TEST_F(PixelStage, TexturesUploadedAheadKeepThatCopyUntilTheyAreWrittenAgain)
{
    constexpr argb RED{0xFFFF0000}, GREEN{0xFF00FF00}, BLUE{0xFF0000FF};
    const tRef<cGpuTexture> ahead = PlainTexture(GREEN);
    const tRef<cGpuTexture> rewritten = PlainTexture(RED);
    tRef<cGpuTexture> gone = PlainTexture(RED);
    Combine(0, eTextureOp::SelectArg1, Texture);
    m_Device->UploadTextures();

    // Pixels changed without an unlock are not the device's business: the green that shows was copied ahead.
    *reinterpret_cast<argb*>(ahead->Lock().Bits) = RED;
    *reinterpret_cast<argb*>(rewritten->Lock().Bits) = BLUE;
    rewritten->Unlock();
    gone = nullptr;
    m_Device->UploadTextures();

    for (const auto& [texture, expected] : {std::pair{ahead, GREEN}, std::pair{rewritten, BLUE}})
    {
        m_Device->SetTexture(0, texture);
        DrawRect(NextCell(), 0);
        EXPECT_TRUE(IsColor(CellColor(), expected));
    }
}

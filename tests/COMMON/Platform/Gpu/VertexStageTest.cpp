#include "COMMON/Math/Scalar.h"
#include "tests/COMMON/Platform/Gpu/PictureFixture.h"

namespace
{
using cPoint = tVec3<float>;

class VertexStage : public cPictureTest
{
protected:
    /// The colour that one vertex at a place in camera space gets. Flat shading spreads it over a cell.
    argb ColorAt(const cPoint& place, const cPoint& normal = {0, 0, -1})
    {
        const mat4x4 toObject =
            Concatenate(m_Device->State().Get(eTransform::World), m_Device->State().Get(eTransform::View)).Invert();
        const auto corner = [&](float x, float y) {
            return cNormalVertex{toObject.TransformPoint(place + cPoint(x, y, 0)), normal};
        };

        // The projection puts the place near the cell's corner.
        m_Device->SetTransform(eTransform::Projection,
                               {{1, 0, 0, 0}, {0, 1, 0, 0}, {}, {-place.x - 1, -place.y - 1, 0.5f, 1}});
        Set(eRenderState::ShadeMode, eShadeMode::Flat);
        NextCell();
        Draw(ePrimitive::TriangleList, 1, {corner(0, 0), corner(4, 0), corner(0, 4)});
        return CellColor();
    }

    void Shine(uint32_t index, const cLightRecord& light)
    {
        m_Device->SetLight(index, light);
        m_Device->LightEnable(index, true);
    }

    /// Binds a texture whose red is its column and whose green is its row.
    void ShowCoordinates()
    {
        std::vector<argb> pixels;
        for (int i = 0; i < 256 * 256; ++i)
            pixels.emplace_back(255, i % 256, i / 256, 0);
        m_Device->SetTexture(0, MakeTexture(256, ePixelFormat::A8R8G8B8, pixels));
        Combine(0, eTextureOp::SelectArg1, eTextureArg::Texture);
    }

    /// Makes x and y of camera space count pixels.
    void UsePixelProjection()
    {
        m_Device->SetTransform(eTransform::Projection,
                               {{2.0f / SIZE, 0, 0, 0}, {0, -2.0f / SIZE, 0, 0}, {}, {-1, 1, 0.5f, 1}});
    }
};

argb AtCoordinates(float u, float v)
{
    return {255, static_cast<int>(u * 256), static_cast<int>(v * 256), 0};
}
} // namespace

TEST_F(VertexStage, LightingFollowsItsFormula)
{
    const cMaterialRecord material{
        {0.9f, 0.7f, 0.5f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.5f, 0.5f, 0.25f, 1}, {0.05f, 0, 0.1f, 0}, 8};
    const frgba sceneAmbient(argb(0x00203040)), color{0.8f, 0.6f, 1, 1}, ownAmbient{0.1f, 0.2f, 0, 0};
    const frgba unlit = material.Emissive + material.Ambient * sceneAmbient;
    const auto lit = [&](float facing, float strength) {
        return unlit + (material.Diffuse * color * facing + material.Ambient * ownAmbient) * strength;
    };

    Set(eRenderState::Lighting, true);
    Set(eRenderState::Ambient, 0x00203040);
    m_Device->SetMaterial(material);
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), unlit));

    // Lights are given in world space, which the view moves by 5 along z.
    m_Device->SetTransform(eTransform::View, mat4x4::FromTranslation({0, 0, 5}));
    cLightRecord light{
        .Diffuse = color, .Specular = color, .Ambient = ownAmbient, .Position = {3, 0, 1}, .Direction = {-3, 0, 4}};
    Shine(5, light);
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), lit(0.8f, 1)));
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}, {0, 0, 1}), lit(0, 1)));

    Set(eRenderState::SpecularEnable, true);
    const float glint = -(cPoint(0.6f, 0, -0.8f) + cPoint(0, 0, -1)).Normalized().z;
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), lit(0.8f, 1) + material.Specular * color * Pow(glint, 8.0f) * 1, 2));
    Set(eRenderState::SpecularEnable, false);

    // Each program came with its counterpart for point and spot lights, so lights that come and go make none.
    const size_t programs = m_Device->CountPrograms();
    light.Type = eLightType::Point;
    light.Range = 6;
    light.Attenuation1 = 0.1f;
    light.Attenuation2 = 0.02f;
    Shine(5, light);
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), lit(0.8f, 0.5f)));
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 12}), unlit)) << "out of range";
    const cLightRecord point = light;

    light.Type = eLightType::Spot;
    light.Direction = {0, 0, 1};
    light.Theta = 2 * Acos(0.9f);
    light.Phi = 2 * Acos(0.5f);
    light.Falloff = 2;
    Shine(5, light);
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), lit(0.8f, 0.5f * Square(0.75f))));

    Shine(0, {.Diffuse = {0.1f, 0.1f, 0.1f, 0}, .Direction = {0, 0, 1}});
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), lit(0.8f, 0.5f * Square(0.75f)) + material.Diffuse * 0.1f));
    Shine(2, point);
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), lit(0.8f, 0.5f + 0.5f * Square(0.75f)) + material.Diffuse * 0.1f));

    m_Device->LightEnable(0, false);
    m_Device->LightEnable(2, false);
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}), lit(0.8f, 0.5f * Square(0.75f))));
    EXPECT_EQ(m_Device->CountPrograms(), programs);
}

TEST_F(VertexStage, NormalsGoThroughTheInverseTranspose)
{
    Set(eRenderState::Lighting, true);
    Shine(0, {.Direction = {0, 0, 1}});
    m_Device->SetTransform(eTransform::World, mat4x4::FromScale({1, 1, 2}));
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}, {0.6f, 0, -0.8f}), FrgbaWhite * 0.4f));

    Set(eRenderState::NormalizeNormals, true);
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 10}, {0.6f, 0, -0.8f}), FrgbaWhite * -cPoint(0.6f, 0, -0.4f).Normalized().z));
}

TEST_F(VertexStage, VertexColorStandsInForTheMaterialOnlyWhenAsked)
{
    Set(eRenderState::Lighting, true);
    Set(eRenderState::EmissiveMaterialSource, eMaterialSource::VertexDiffuse);
    m_Device->SetMaterial({.Emissive = {0, 1, 0, 0}});
    for (const bool colorVertex : {true, false})
    {
        Set(eRenderState::ColorVertex, colorVertex);
        NextCell();
        Draw<cColorVertex>(ePrimitive::TriangleList, 1,
                           {{{-1, -1, 0}, 0x8040C0}, {{3, -1, 0}, 0x8040C0}, {{-1, 3, 0}, 0x8040C0}});
        EXPECT_TRUE(IsColor(CellColor(), colorVertex ? 0x8040C0 : 0x00FF00));
    }
}

TEST_F(VertexStage, FogFollowsItsFormula)
{
    const struct
    {
        eFogMode mode;
        bool byRange;
        float clearness;
    } cases[] = {
        {eFogMode::None, true, 1},
        {eFogMode::Linear, false, (100.0f - 40) / (100 - 20)},
        {eFogMode::Linear, true, (100.0f - 50) / (100 - 20)},
        {eFogMode::Exp, true, Exp(-0.5f)},
        {eFogMode::Exp2, true, Exp(-0.25f)},
    };

    const argb fog = 0x00204080;
    Set(eRenderState::FogEnable, true);
    Set(eRenderState::FogColor, fog);
    Set(eRenderState::FogStart, 20.0f);
    Set(eRenderState::FogEnd, 100.0f);
    Set(eRenderState::FogDensity, 0.01f);
    for (const auto& [mode, byRange, clearness] : cases)
    {
        Set(eRenderState::FogVertexMode, mode);
        Set(eRenderState::RangeFogEnable, byRange);
        NextCell();

        // Fog is smooth even under flat shading: all three corners are equally far away.
        m_Device->SetTransform(eTransform::Projection, mat4x4::FromScale({0.1f, 0.1f, 0.01f}));
        Draw<cColorVertex>(ePrimitive::TriangleList, 1,
                           {{{-24, -18, 40}, ArgbWhite}, {{24, -18, 40}, ArgbWhite}, {{0, 30, 40}, ArgbWhite}});
        EXPECT_TRUE(IsColor(CellColor(), Lerp(frgba(fog), FrgbaWhite, clearness))) << static_cast<int>(mode);
    }
}

TEST_F(VertexStage, DepthPartsDistancesEvenlyOutToTheFarPlane)
{
    Set(eRenderState::ZEnable, eDepthMode::UseW);
    Set(eRenderState::ZFunc, eCompare::Less);
    const auto drawWall = [this](float z, argb color) {
        Draw<cColorVertex>(ePrimitive::TriangleList, 1,
                           {{{-z, -z, z}, color}, {{3 * z, -z, z}, color}, {{-z, 3 * z, z}, color}});
    };

    // The game's view and the interface's, whose far plane is lost in the rounding of the matrix. A step of depth is
    // a sixteen-millionth of a reach of 65,536 and of 16,777,216 near planes: 0.02 and 0.01.
    const mat4x4 game = Mat4x4Perspective(1, 1, 5, 300000), screen = Mat4x4Perspective(1, 1, 0.01f, 220000);
    const struct
    {
        const mat4x4& m_Projection;
        float m_Distance;
        float m_Gap;
    } walls[] = {{game, 5.1f, 0.06f},    {game, 400, 0.06f},   {game, 30000, 0.06f},   {game, 299000, 0.1f},
                 {screen, 0.02f, 0.03f}, {screen, 400, 0.03f}, {screen, 160000, 0.05f}};
    for (const auto& [projection, distance, gap] : walls)
    {
        m_Device->SetTransform(eTransform::Projection, projection);
        NextCell();
        drawWall(distance + gap, 0xFF0000);
        drawWall(distance, 0x00FF00);
        drawWall(distance + gap, 0x0000FF);
        EXPECT_TRUE(IsColor(CellColor(), 0x00FF00)) << distance;
    }

    for (const float distance : {499.9f, 500.1f})
    {
        const cPixelRect cell = NextCell();
        drawWall(500, 0x00FF00);
        DrawRect(cell, 0xFFFF00, 0.5f, 1 / distance);
        EXPECT_TRUE(IsColor(CellColor(), distance < 500 ? 0xFFFF00 : 0x00FF00)) << "projected vertices sort by 1 / rhw";
    }

    // A planet far off is drawn through a projection whose near and far planes are those of the view times a zoom,
    // at its distance times the zoom, and sorts with the rest where it would have stood.
    for (const float zoom : {0.37f, 3.1f, 30.1f, 57.0f, 88.5f})
    {
        for (const float distance : {499.5f, 500.5f})
        {
            NextCell();
            m_Device->SetTransform(eTransform::Projection, game);
            drawWall(500, 0x00FF00);
            m_Device->SetTransform(eTransform::Projection, Mat4x4Perspective(1, 1, 5 * zoom, 300000 * zoom));
            drawWall(distance * zoom, 0x00FFFF);
            EXPECT_TRUE(IsColor(CellColor(), distance < 500 ? 0x00FFFF : 0x00FF00)) << zoom << " " << distance;
        }
    }

    NextCell();
    m_Device->SetTransform(eTransform::Projection, game);
    drawWall(4.9f, 0xFF0000);
    drawWall(500, 0x00FF00);
    EXPECT_TRUE(IsColor(CellColor(), 0x00FF00)) << "the near plane clips";

    NextCell();
    Set(eRenderState::ZFunc, eCompare::Always);
    drawWall(500, 0x00FF00);
    drawWall(310000, 0xFF0000);
    EXPECT_TRUE(IsColor(CellColor(), 0x00FF00)) << "the far plane clips";
}

TEST_F(VertexStage, TextureMatricesAndGeneratedCoordinates)
{
    const auto sample = [this](float u, float v) {
        NextCell();
        Draw<cTexturedVertex>(ePrimitive::TriangleList, 1,
                              {{{-1, -1, 0}, 0, u, v}, {{3, -1, 0}, 0, u, v}, {{-1, 3, 0}, 0, u, v}});
        return CellColor();
    };
    ShowCoordinates();
    m_Device->SetTransform(TextureTransform(0), {{0, 1, 0, 0}, {0.5f, 0, 0, 0}, {0.1f, 0.2f, 2, 0}, {}});
    EXPECT_TRUE(IsColor(sample(0.3f, 0.6f), AtCoordinates(0.3f, 0.6f)));

    Set(0, eStageState::TextureTransformFlags, 2);
    EXPECT_TRUE(IsColor(sample(0.3f, 0.6f), AtCoordinates(0.4f, 0.5f))) << "the third row translates";
    Set(0, eStageState::TextureTransformFlags, 3 | TEXTURE_TRANSFORM_PROJECTED);
    EXPECT_TRUE(IsColor(sample(0.3f, 0.6f), AtCoordinates(0.2f, 0.25f)));

    Set(0, eStageState::TextureTransformFlags, 0);
    const std::pair<eTextureAddress, float> addressings[] = {{eTextureAddress::Wrap, 0.7f},
                                                             {eTextureAddress::Mirror, 0.3f},
                                                             {eTextureAddress::Clamp, 0},
                                                             {eTextureAddress::MirrorOnce, 0.3f}};
    for (const auto& [addressing, u] : addressings)
    {
        Set(0, eStageState::AddressU, addressing);
        EXPECT_TRUE(IsColor(sample(-0.3f, 0.6f), AtCoordinates(u, 0.6f))) << static_cast<int>(addressing);
    }

    // The middle of the cell shows the point one further in x and y: (0, 0, 10).
    const cPoint place{-1, -1, 10}, normal{0.36f, 0.48f, -0.8f};
    const std::pair<eTexCoordSource, cPoint> generated[] = {
        {eTexCoordSource::Normal, normal},
        {eTexCoordSource::Position, {0, 0, 10}},
        {eTexCoordSource::Reflection, normal * 1.6f + cPoint(0, 0, 1)}};
    Set(eRenderState::LocalViewer, false);
    Set(0, eStageState::TextureTransformFlags, 2);
    m_Device->SetTransform(TextureTransform(0),
                           {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0.02f, 0, 0, 0}, {0.1f, 0.3f, 0, 0}});
    for (const auto& [source, value] : generated)
    {
        Set(0, eStageState::TexCoordIndex, source);
        EXPECT_TRUE(
            IsColor(ColorAt(place, normal), AtCoordinates(value.x / 2 + value.z / 50 + 0.1f, value.y / 2 + 0.3f)));
    }
}

TEST_F(VertexStage, SkinnedVerticesBlendTheirBones)
{
    struct cSkinned
    {
        cPoint position;
        float weights[2];
        uint8_t bones[4];
    };
    constexpr uint32_t FORMAT = FVF_XYZB3 | FVF_LASTBETA_UBYTE4;
    const auto corner = [](float x, float y) { return cSkinned{{x, y, 0}, {0.5f, 0.25f}, {255, 7, 0}}; };
    BindVertices(0, FORMAT, std::vector{corner(0, 0), corner(40, 0), corner(0, 40), corner(40, 40)});

    UsePixelProjection();
    m_Device->SetTransform(WorldTransform(255), mat4x4::FromTranslation({100, 0, 0}));
    m_Device->SetTransform(WorldTransform(7), mat4x4::FromTranslation({0, 80, 0}));
    m_Device->SetTransform(WorldTransform(0), mat4x4::FromScale({5, 1, 1}));
    const auto covered = [this] {
        m_Device->Clear({}, CLEAR_TARGET, 0, 1, 0);
        m_Device->DrawPrimitive(ePrimitive::TriangleStrip, 0, 2);
        return Picture().BoundsOfAllBut(0);
    };

    m_Device->SetVertexFormat(FORMAT);
    EXPECT_EQ(covered(), (cPixelRect{0, 0, 200, 40}));

    Set(eRenderState::IndexedVertexBlendEnable, true);
    Set(eRenderState::VertexBlend, eVertexBlend::NoWeights);
    EXPECT_EQ(covered(), (cPixelRect{100, 0, 140, 40}));
    Set(eRenderState::VertexBlend, eVertexBlend::TwoWeights);
    EXPECT_EQ(covered(), (cPixelRect{50, 20, 130, 60}));

    Set(eRenderState::VertexBlend, eVertexBlend::Disable);
    m_Device->SetVertexShader(m_Device->CreateVertexShader({}, eVertexProgram::Skin));
    m_Device->SetTransform(WorldTransform(7), mat4x4::FromTranslation({0, 160, 0}));
    EXPECT_EQ(covered(), (cPixelRect{50, 40, 130, 80}));
}

TEST_F(VertexStage, MorphAddsWeightedDifferencesOfPositionsAndNormals)
{
    const cPoint normal{0, 0, -1};
    BindVertices<cNormalVertex>(
        0, cNormalVertex::FVF,
        {{{0, 0, 0}, normal}, {{40, 0, 0}, normal}, {{0, 40, 0}, normal}, {{40, 40, 0}, normal}});
    BindVertices(1, cNormalVertex::FVF, std::vector<cNormalVertex>(4, {{100, 0, 0}, {1.5f, 0, 0}}));
    BindVertices(2, cNormalVertex::FVF, std::vector<cNormalVertex>(4, {{0, 80, 0}, {}}));
    BindVertices(3, cNormalVertex::FVF, std::vector<cNormalVertex>(4, {{9, 9, 0}, {9, 9, 9}}));

    UsePixelProjection();
    Set(eRenderState::Lighting, true);
    Shine(0, {.Direction = {0, 0, 1}});
    const cShaderConstant weights{0.5f, 0.25f, 0, 0};
    m_Device->SetVertexShaderConstants(MORPH_WEIGHTS_REGISTER, {&weights, 1});
    m_Device->SetVertexShader(m_Device->CreateVertexShader({}, eVertexProgram::Morph));
    m_Device->DrawPrimitive(ePrimitive::TriangleStrip, 0, 2);

    EXPECT_EQ(Picture().BoundsOfAllBut(0), (cPixelRect{50, 20, 90, 60}));
    EXPECT_TRUE(IsColor(Picture().At(60, 30), FrgbaWhite * 0.8f));
}

TEST_F(VertexStage, ReflectionProgramMapsTheMirroredViewOntoSetOne)
{
    ShowCoordinates();
    Set(0, eStageState::TexCoordIndex, 1);
    const cPoint normal{0.36f, 0.48f, -0.8f};
    BindVertices<cNormalVertex>(0, cNormalVertex::FVF,
                                {{{-1, -1, 1e5f}, normal}, {{3, -1, 1e5f}, normal}, {{-1, 3, 1e5f}, normal}});
    m_Device->SetTransform(eTransform::Projection, mat4x4::FromScale({1, 1, 1e-6f}));
    m_Device->SetVertexShader(m_Device->CreateVertexShader({}, eVertexProgram::Reflection));

    NextCell();
    m_Device->DrawPrimitive(ePrimitive::TriangleList, 0, 1);
    EXPECT_TRUE(IsColor(CellColor(), AtCoordinates(0.5f + 0.8f * normal.x, 0.5f - 0.8f * normal.y)));
}

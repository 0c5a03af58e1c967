#include "tests/game/Effects/Support/BeamSamples.h"

#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"

namespace Testing
{
namespace
{
constexpr int TEXTURE_SIZE = 32;
const std::string STREAK_SKIN = "Material = \"shaders/materials/add.mat\"\nTexture = \"gfx/textures/villam.tga\"\n";
const std::string GRID_SKIN = "Material = \"shaders/materials/add.mat\"\nTexture = \"gfx/textures/grid.tga\"\n";

/// Bright along the middle.
argb PaintStreak(int, int y)
{
    return frgba(1, 1, 1, 1 - std::abs(2 * (static_cast<float>(y) + 0.5f) / TEXTURE_SIZE - 1)).ToArgb();
}

argb PaintGrid(int x, int y)
{
    return ArgbWhite.WithAlpha(std::min({x, y, TEXTURE_SIZE - 1 - x, TEXTURE_SIZE - 1 - y}) < 2 ? 255 : 50);
}

std::string AddingPass(int textureSource, const std::string& layerKeys)
{
    return CStringFormat("LightingEnable = 0\nZWriteEnable = 0\nAlphaBlendEnable = 1\nSrcBlend = 5\nDestBlend = 2\n"
                         "[Layer]\n{\nTextureSource = %d\nTexCoordIndex = 0\nFilter = 5\nTextureAddressU = 1\n"
                         "TextureAddressV = 1\nColorOp = 4\nColorArg1 = 2\nAlphaOp = 4\nAlphaArg1 = 2\n%s\n}\n",
                         textureSource, layerKeys.c_str())
        .Str();
}

void WriteBubble()
{
    WriteMaterial("shaders/materials/bubble.mat",
                  AddingPass(1, "ColorArg2 = 3\nAlphaArg2 = 3\nTextureTransformMode = 3\nTextureTransformFlags = 2"));

    // Exporting the sphere takes far longer than any test or fuzzing run that uses it, and gives the same bytes.
    static constexpr const char* MODEL = "models/bubble.bmod";
    static const std::string bytes = [] {
        cSceneBuilder scene;
        const int material = scene.AddMaterial({.m_Name = "Field 'bubble.mat'", .m_BaseTexture = {"grid.tga"}});
        scene.AddNode({.m_Name = "Bubble", .m_Mesh = scene.AddMesh({Shapes::Sphere(1, 24, 12, material)})});
        WriteModel(MODEL, scene);
        return ReadFile(MODEL);
    }();
    WriteModelResources();
    WriteIndexedFile(MODEL, bytes);
}

const std::string BEAM_TRACKS = R"(
    LengthFactor1 = 0, 0.15
    LengthFactor4 = 0, 0.15
    Width2 = 0, 1
    Width2 = 0.5, 12
    Width2 = 1, 3
    Width3 = 0, 1
    Width3 = 0.5, 8
    Width3 = 1, 14
    Color2 = 0, 255, 60, 30, 255
    Color3 = 0, 255, 200, 40, 255
    Color4 = 0, 255, 200, 40, 0
    Roll = 0, 0
    Roll = 1, 90)";

const std::string SPAN_TRACKS = R"(
    Length = 0, 20
    Length = 1, 110
    SrcWidth = 0, 30
    DstWidth = 0, 16
    SrcColor = 0, 120, 200, 255, 255
    DstColor = 0, 255, 80, 255, 255
    RelPos = 0, 20, 0, 0
    RelPos = 1, 80, 0, 0)";

const std::string STRAND_TRACKS = R"(
    Amplitude = 0, 8
    Amplitude = 1, 24
    SrcAmplitudeFactor = 0, 1
    DstAmplitudeFactor = 0, 1
    SrcWidth = 0, 1
    MidWidth = 0, 3
    DstWidth = 0, 1
    SrcColor = 0, 80, 120, 255, 255
    MidColor = 0, 200, 255, 255, 255
    DstColor = 0, 255, 60, 200, 255
    NoiseW = 0, 0
    NoiseW = 1, 60)";

const std::string SHIELD_TRACKS = R"(
    SizeFactor = 0, 20, 20, 15
    SizeFactor = 1, 55, 35, 35
    Rotate = 0, 0, 0, 0
    Rotate = 1, 40, 20, 0
    UVScale = 0, 12, 6
    Color = 0, 60, 160, 255, 255
    Color = 1, 60, 255, 120, 160)";

const std::string SHOCK_WAVE_TRACKS = R"(
    InnerRadius = 0, 0
    InnerRadius = 1, 30
    CenterRadius = 0, 4
    CenterRadius = 1, 45
    OuterRadius = 0, 8
    OuterRadius = 1, 55
    CenterDepth = 0, 4
    InnerColor = 0, 255, 0, 0, 0
    CenterColor = 0, 255, 180, 60, 255
    OuterColor = 0, 255, 255, 255, 0)";

const std::string SCANNER_TRACKS = R"(
    SliceSize = 0, 5
    SliceSize = 0.5, 75
    SliceSize = 0.9, 360
    SliceSize = 1, 360
    SrcColor = 0, 120, 255, 120, 255
    DstColor = 0, 0, 160, 60, 60)";

const std::string SONAR_TRACKS = R"(
    SrcSizeFactor = 0, 0.3
    DstSizeFactor = 0, 1.5
    MinAmplitude = 0, 10
    MaxAmplitude = 0, 16
    Frequency = 0, 0.02
    Gap = 0, 24
    Gap = 1, 8
    Roll = 0, 0.01
    Offset = 0, 0
    Offset = 1, 40
    SrcColor = 0, 80, 255, 255, 255
    DstColor = 0, 60, 80, 255, 160)";
} // namespace

void WriteBeamResources()
{
    WriteTga("gfx/textures/villam.tga", TEXTURE_SIZE, TEXTURE_SIZE, PaintStreak);
    WriteTga("gfx/textures/grid.tga", TEXTURE_SIZE, TEXTURE_SIZE, PaintGrid);
    WriteMaterial("shaders/materials/additivelinetexture.mat", AddingPass(0, "ColorArg2 = 0\nAlphaArg2 = 0"));
    for (const int width : {1, 2, 4, 8})
        WriteTga("gfx/frames/" + std::to_string(width) + ".tga", width, width);
    WriteBubble();
}

cEffect& cBeamSample::PlayOn(cEffectStage& stage, const std::string& firstParameters) const
{
    WriteBeamResources();
    stage.LookAt(m_Eye, Vec3Zero);
    cEffect& effect = stage.Play(MakeEffect(m_Kind, firstParameters + "\n" + m_Parameters, m_Tracks), m_Anchors);
    effect.AddVector({0, -0.6f, 0.8f});
    return effect;
}

std::vector<cBeamSample> GetBeamSamples()
{
    const std::string noise = "Section = 40\nNoiseScale = 0.06, 0.06, 0.06, 0.06\nNoiseOctave = 3\n";
    return {{"laser", STREAK_SKIN, BEAM_TRACKS},
            {"cross", GRID_SKIN, BEAM_TRACKS, {{-25, -40, -10}, {45, 40, 20}}},
            {"span", GLOW_SKIN, SPAN_TRACKS},
            {"plasma", STREAK_SKIN + noise + "Num = 3", STRAND_TRACKS},
            {"wave", WHITE_SKIN + noise, STRAND_TRACKS},
            {"lightning", "Num = 3", "", {Vec3Zero}, {0, -1000, 0}},
            {"shield", "Model = \"models/bubble.bmod\"", SHIELD_TRACKS},
            {"shockwave",
             WHITE_SKIN + "MinSectionNum = 32\nMaxSectionNum = 48\nMinRingNum = 5\nMaxRingNum = 7",
             SHOCK_WAVE_TRACKS,
             {Vec3Zero}},
            {"scanner", WHITE_SKIN, SCANNER_TRACKS, {Vec3Zero, {45, 0, 0}}},
            {"sonar", GRID_SKIN + "MaxPlaneNum = 16", SONAR_TRACKS, {{-30, -40, -10}, {60, 50, 20}}}};
}
} // namespace Testing

#include "COMMON/Graphics/Materials/DrawnObject.h"
#include "COMMON/Graphics/Materials/MaterialServer.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/System/Logs.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"
#include "tests/Support/Sandbox.h"
#include "tests/Support/Texts.h"

using namespace Testing;
using testing::ElementsAre;

namespace
{
class cFace : public cDrawnObject
{
public:
    static mat4x4 Marked(int mark) { return mat4x4::FromTranslation({static_cast<float>(mark), 0, 0}); }

    const mat4x4& GetTextureMatrix(int index) override { return m_Matrix = Marked(index); }
    mat4x4 GetShaderWorldMatrix() override { return Marked(50); }
    std::span<const float> GetMorphWeights() override { return m_Weights; }
    int GetBoneCount() override { return m_BoneCount; }
    mat4x4 GetBoneMatrix(int index) override { return Marked(100 + index); }

    std::vector<float> m_Weights = {1, 0, 0.5f, -1, 0.2f, 0.9f, 0.3f};
    int m_BoneCount = 0;

private:
    mat4x4 m_Matrix;
};

std::string Section(const std::string& name, const std::string& body)
{
    return "[" + name + "]\n{\n" + body + "\n}\n";
}

class Material : public cNullGraphicsTest
{
protected:
    ~Material() override
    {
        TextureFilterMode = eTextureFiltering::AsAuthored;
        cGfxApi::ValidatedDefaultStages = true;
    }

    cMaterialPass& LoadPass(const std::string& body, const cMaterialSource* source = nullptr)
    {
        WriteMaterial("a.mat", body);
        m_Material.Load("a.mat", m_Textures, source, true);
        return *m_Material.GetPass(0);
    }

    std::vector<tRef<cTexture>> m_Textures = {MakeTexture(), MakeTexture()};
    cMaterial m_Material;
};

TEST_F(Material, EveryKeyReachesItsDeviceState)
{
    const std::pair<std::string, uint32_t> passKeys[] = {{"FillMode", 8},
                                                         {"ShadeMode", 9},
                                                         {"Cull", 22},
                                                         {"DitherEnable", 26},
                                                         {"SpecularEnable", 29},
                                                         {"LightingEnable", 137},
                                                         {"NormalizeNormals", 143},
                                                         {"LocalViewer", 142},
                                                         {"ColorVertexEnable", 141},
                                                         {"FogEnable", 28},
                                                         {"alphablendenable", 27},
                                                         {"SrcBlend", 19},
                                                         {"DestBlend", 20},
                                                         {"ColorWrite", 168},
                                                         {"BlendOp", 171},
                                                         {"ZWriteEnable", 14},
                                                         {"ZFunc", 23},
                                                         {"AlphaRef", 24},
                                                         {"AlphaFunc", 25},
                                                         {"StencilFail", 53},
                                                         {"StencilZFail", 54},
                                                         {"StencilPass", 55},
                                                         {"StencilFunc", 56},
                                                         {"StencilRef", 57},
                                                         {"StencilMask", 58},
                                                         {"StencilWriteMask", 59},
                                                         {"DiffuseMaterialSource", 145},
                                                         {"SpecularMaterialSource", 146},
                                                         {"AmbientMaterialSource", 147},
                                                         {"EmissiveMaterialSource", 148}};
    const std::pair<std::string, uint32_t> layerKeys[] = {{"ColorOp", 1},          {"ColorArg1", 2},
                                                          {"ColorArg2", 3},        {"AlphaOp", 4},
                                                          {"AlphaArg1", 5},        {"AlphaArg2", 6},
                                                          {"TexCoordIndex", 11},   {"TextureAddressU", 13},
                                                          {"TextureAddressV", 14}, {"TextureTransformFlags", 24},
                                                          {"TextureAddressW", 25}, {"ColorArg0", 26},
                                                          {"AlphaArg0", 27},       {"ResultArg", 28}};

    // Each key gets a value of its own, with a fraction that must be dropped.
    const auto assignments = [](const auto& keys) {
        std::string text;
        for (const auto& [key, state] : keys)
            text += key + " = " + std::to_string(1000 + state) + ".9\n";
        return text;
    };
    LoadPass(assignments(passKeys) + "AlphaTestEnable = 1\nStencilEnable = 1\n" + Section("Layer", "") +
             Section("Layer", assignments(layerKeys) + "TextureSource = 1"))
        .Apply();

    for (const auto& [key, state] : passKeys)
        EXPECT_EQ(State().m_RenderStates[state], 1000 + state) << key;
    for (const auto& [key, state] : layerKeys)
        EXPECT_EQ(State().m_StageStates[1][state], 1000 + state) << key;
    EXPECT_EQ(State().m_Textures[1], m_Textures[1]->GetDeviceObject());
    EXPECT_EQ(State().Get<eTextureOp>(2, eStageState::ColorOp), eTextureOp::Disable);
}

TEST_F(Material, ReadsColorsAndQueueKeys)
{
    cMaterialPass& pass = LoadPass("TextureFactor = 128, 255, 0, 257\nPower = 12.7\nDiffuseColor = 0.5, 0.25, 0, 1\n"
                                   "EmissiveColor = 1, 0, 0, 0\nRenderEffect = 3\nDetail = 2");
    pass.Apply();

    EXPECT_EQ(State().Get(eRenderState::TextureFactor), 0x80FF0001);
    EXPECT_EQ(State().m_Material.Power, 12);
    EXPECT_EQ(State().m_Material.Diffuse, frgba(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(State().m_Material.Emissive, frgba(1, 0, 0, 0));
    EXPECT_EQ(State().Get<eTextureOp>(0, eStageState::ColorOp), eTextureOp::Disable) << "it has no layer";
    EXPECT_EQ(pass.RenderEffect, 3);
    EXPECT_TRUE(pass.IsDrawable());
    EXPECT_FALSE(LoadPass("Detail = -1").IsDrawable());
}

TEST_F(Material, WhatIsUnsetOrSwitchedOffKeepsThePreviousDrawsValue)
{
    LoadPass("AlphaTestEnable = 1\nAlphaFunc = 7\nAlphaRef = 9\n" +
             Section("Layer", "ColorOp = 4\nColorArg1 = 3\nAlphaOp = 4\nAlphaArg1 = 3\nFilter = 3"))
        .Apply();
    LoadPass("AlphaRef = 50\n" + Section("Layer", "ColorArg1 = 2\nAlphaOp = 1\nAlphaArg1 = 2")).Apply();
    EXPECT_EQ(State().Get(eRenderState::AlphaRef), 9u);
    LoadPass("AlphaTestEnable = 1\n" + Section("Layer", "ColorOp = 2147483647")).Apply();

    EXPECT_EQ(State().Get(eRenderState::AlphaFunc), 7u);
    EXPECT_EQ(State().Get(0, eStageState::ColorOp), 4u);
    EXPECT_EQ(State().Get(0, eStageState::ColorArg1), 3u);
    EXPECT_EQ(State().Get(0, eStageState::AlphaArg1), 3u);
    EXPECT_EQ(State().Get<eTextureFilter>(0, eStageState::MinFilter), eTextureFilter::Linear);
}

TEST_F(Material, PlayersFilteringReplacesOnlyMipFilters)
{
    // The layer's code and the player's level; then minification, magnification and mip filter.
    const std::array<int, 5> cases[] = {{1, 1, 1, 1, 1}, {5, 0, 2, 2, 1}, {1, 2, 2, 2, 2}, {4, 3, 3, 2, 2},
                                        {4, 7, 2, 2, 1}, {0, 3, 1, 1, 0}, {3, 2, 2, 2, 0}, {2, 2, 2, 2, 0}};
    for (const auto& test : cases)
    {
        TextureFilterMode = static_cast<eTextureFiltering>(test[1]);
        LoadPass(Section("Layer", "Filter = " + std::to_string(test[0]))).Apply();
        EXPECT_THAT(std::span(test).subspan(2),
                    ElementsAre(State().Get(0, eStageState::MinFilter), State().Get(0, eStageState::MagFilter),
                                State().Get(0, eStageState::MipFilter)));
    }
}

TEST_F(Material, TextureMatricesComeFromTheModeOrTheObject)
{
    const cMaterialPass& pass = LoadPass(Section("Layer", "TextureTransformMode = 1") +
                                         Section("Layer", "TextureTransformMode = 3\nTextureTransformMatrix = 2"));
    pass.Apply();
    EXPECT_EQ(State().Get(TextureTransform(0)).TransformPoint({1, 1, 0}), tVec3<float>(1, 0, 0));
    EXPECT_EQ(State().Get(TextureTransform(1)), IdentityMat4x4);

    cFace face;
    pass.Apply(&face);
    EXPECT_EQ(State().Get(TextureTransform(1)), cFace::Marked(2));
}

TEST_F(Material, SourceGivesDefaultsAndMapsTextures)
{
    cMaterialSource source;
    source.Layers = {{1, 3, 2, eTextureAddress::Clamp, eTextureAddress::Mirror}, {9, 4}};
    source.Cull = eCull::Clockwise;
    source.ZFunc = eCompare::Always;
    source.Colors.Power = 5;

    const cMaterialPass& pass =
        LoadPass("ZFunc = 4\n" + Section("Layer", "TextureSource = 3\nTextureAddressV = 1") +
                     Section("Layer", "TextureSource = 0") + Section("Layer", "TextureSource = 4"),
                 &source);

    EXPECT_EQ(pass.Cull, eCull::Clockwise);
    EXPECT_EQ(pass.ZFunc, eCompare::LessEqual);
    EXPECT_EQ(pass.Colors.Power, 5);
    EXPECT_EQ(m_Textures[1], pass.Layers[0].GetTexture());
    EXPECT_EQ(pass.Layers[0].TexCoordIndex, 2);
    EXPECT_EQ(pass.Layers[0].TextureAddressU, eTextureAddress::Clamp);
    EXPECT_EQ(pass.Layers[0].TextureAddressV, eTextureAddress::Wrap);
    EXPECT_EQ(pass.Layers[1].GetTexture(), nullptr);
    EXPECT_EQ(pass.Layers[2].GetTexture(), nullptr) << "texture 9 is outside the list";
}

TEST_F(Material, SectionNamesAreExactAndTheParseIsCached)
{
    WriteFile("b.mat", Section("TECHNIQUE", Section("PASS", "") + Section("Pass", Section("layer", ""))));
    m_Material.Load("b.mat");
    ASSERT_EQ(m_Material.GetPassCount(), 1);
    EXPECT_EQ(m_Material.GetPass(0)->GetLayerCount(), 0);

    WriteFile("b.mat", Section("Technique", ""));
    m_Material.Load("b.mat");
    EXPECT_EQ(m_Material.GetPassCount(), 1);
    m_Material.Load("b.mat", {}, nullptr, true);
    EXPECT_EQ(m_Material.GetPassCount(), 0);
}

TEST_F(Material, DamagedFilesAreRefusedByNameAndChangeNothing)
{
    const std::pair<std::string, std::string> cases[] = {
        {Section("Other", ""), "Technique"},
        {MakeMaterial("DiffuseColor = 1, 1, 1"), "DiffuseColor"},
        {MakeMaterial("TextureFactor = 1"), "TextureFactor"},
        {MakeMaterial(Repeated(Section("Layer", ""), 9)), "layers"},
        {MakeMaterial(Section("VertexFormat", Repeated("Reg = 2\n", 256))), "tokens"},
        {MakeMaterial(Section("Layer", "TextureTransformMode = 3\nTextureTransformMatrix = -1")), "matrix"}};
    for (const auto& [text, fault] : cases)
    {
        WriteFile("bad.mat", text);
        EXPECT_THAT([&] { m_Material.Load("bad.mat", {}, nullptr, true); }, ThrowsNaming("bad.mat", fault));
        EXPECT_EQ(m_Material.GetPassCount(), 1);
    }
}

TEST_F(Material, SpecularArgumentFallsBackByStage)
{
    const std::string specular = Section("Layer", "ColorOp = 7\nColorArg2 = 4");
    EXPECT_EQ(LoadPass(specular).FallbackFlags, cMaterialPass::USES_SPECULAR);

    cGfxApi::ValidatedDefaultStages = false;
    EXPECT_FALSE(LoadPass(specular).IsDrawable());
    const cMaterialPass& pass = LoadPass(Section("Layer", "") + specular + specular);
    EXPECT_TRUE(pass.IsDrawable());
    EXPECT_EQ(pass.Layers[1].ColorOp, eTextureOp::SelectArg1);
    EXPECT_EQ(pass.Layers[1].ColorArg1, eTextureArg::Current);
    EXPECT_EQ(pass.Layers[2].ColorOp, eTextureOp::Add);
}

TEST_F(Material, ShaderSetupPicksTheProgramAndFeedsIt)
{
    const auto loadWith = [&](const std::string& setup) -> cMaterialPass& {
        return LoadPass("VertexShader = \"absent.vso\"\nVertexShaderSetup = \"" + setup + "\"\n" +
                        Section("VertexFormat", "Stream = 0\nReg = 2\nReg = 2, 7\nReg = 1, 2, 3\nReg = 4"));
    };
    cFace face;

    const cMaterialPass& morph = loadWith("VSS_FACEMORPH");
    morph.Apply(&face);
    EXPECT_THAT(morph.GetVertexShader()->GetDeclaration(),
                ElementsAre(0x20000000, 0x40020000, 0x40020007, 0x40040002, 0xFFFFFFFF));
    EXPECT_EQ(State().m_Program, eVertexProgram::Morph);
    EXPECT_THAT(State().m_Constants[MORPH_WEIGHTS_REGISTER], ElementsAre(0.5f, 0.2f, 0.9f, 0));
    EXPECT_EQ(State().Get(eTransform::World), cFace::Marked(50));
    EXPECT_EQ(State().Get(3, eStageState::TexCoordIndex), 3u);

    face.m_BoneCount = 300;
    loadWith("VSS_BONE4").Apply(&face);
    EXPECT_EQ(State().m_Program, eVertexProgram::Skin);
    EXPECT_EQ(State().Get(WorldTransform(255)), cFace::Marked(355));
    EXPECT_EQ(State().Get(TextureTransform(0)), IdentityMat4x4);

    loadWith("vss_face").Apply(&face);
    loadWith("VSS_FACEREF").Apply();
    EXPECT_EQ(State().m_Program, eVertexProgram::Reflection);
    EXPECT_EQ(State().Get(eTransform::World), cFace::Marked(100)) << "neither had a setup to run";
}

TEST(VertexBlend, IndicesTakeThePlaceOfOneWeight)
{
    EXPECT_EQ(VertexBlendFromFVF(FVF_XYZB3 | FVF_LASTBETA_UBYTE4 | FVF_NORMAL), eVertexBlend::TwoWeights);
    EXPECT_EQ(VertexBlendFromFVF(FVF_XYZB1 | FVF_LASTBETA_UBYTE4), eVertexBlend::NoWeights);
    EXPECT_EQ(VertexBlendFromFVF(FVF_XYZB1), eVertexBlend::OneWeight);
    EXPECT_EQ(VertexBlendFromFVF(FVF_XYZB5 | FVF_LASTBETA_UBYTE4), eVertexBlend::Disable);
}

TEST_F(Material, OnlyABigShipFadesAndACopyFadesAlone)
{
    WriteMaterial("shaders/bigship.mat");
    m_Material.Load("shaders\\bigship.mat");
    m_Material.SetTransparency(0.25f);
    EXPECT_FALSE(m_Material.GetPass(0)->AlphaBlendEnable);

    m_Material.Load("shaders/BigShip.mat", m_Textures[0]);
    cMaterial copy = m_Material;
    copy.SetTransparency(0.25f);
    EXPECT_TRUE(copy.GetPass(0)->AlphaBlendEnable);
    EXPECT_FALSE(m_Material.GetPass(0)->AlphaBlendEnable);
    EXPECT_EQ(m_Textures[0]->GetRefCount(), 3);

    copy.SetTransparency(1);
    EXPECT_FALSE(copy.GetPass(0)->AlphaBlendEnable);
    EXPECT_EQ(copy.GetPass(0)->TextureFactor, argb(0x3FFFFFFF));
}

TEST_F(Material, ServerSharesOnePerPairAndRetriesFailures)
{
    cMaterialServer& server = cMaterialServer::Get();
    WriteMaterial("flare.mat");
    ErrorLog.SetEnabled(false);
    EXPECT_EQ(server.GetMaterial("sun.tga", "flare.mat"), nullptr);

    WriteTga("gfx/sun.tga");
    const cMaterial* material = server.GetMaterial("sun.tga", "flare.mat");
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->GetPass(0)->Layers[0].GetTexture()->GetDeviceObject());
    EXPECT_EQ(server.GetMaterial("sun.tga", "flare.mat"), material);
    EXPECT_NE(server.GetMaterial("Sun.tga", "flare.mat"), material);
}
} // namespace

#include "tests/COMMON/Scene/Support/ModelFiles.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"

#include <span>

namespace
{
constexpr int TEXTURE_EDGE = 32;

std::string TexturedLayer(int source)
{
    return CStringFormat("[Layer]\n{\nTextureSource = %d\nFilter = 5\nColorOp = 4\nColorArg1 = 2\nColorArg2 = 0\n"
                         "AlphaOp = 4\nAlphaArg1 = 2\nAlphaArg2 = 0\n}\n",
                         source)
        .Str();
}

std::string ShaderKeys(const std::string& setup)
{
    return "VertexShader = \"any.vsh\"\nVertexShaderSetup = \"" + setup + "\"\n";
}

argb PaintChecks(int x, int y)
{
    return (x / 4 + y / 4) % 2 ? argb(0xFFE0E0E0) : argb(0xFF3060C0);
}

argb PaintPuff(int x, int y)
{
    const float fromCenter = tVec2<float>(x - 15.5f, y - 15.5f).Length() / 16;
    return ArgbWhite.WithAlpha(static_cast<uint8_t>(255 * std::max(0.0f, 1 - fromCenter)));
}

int AddHullMaterial(cSceneBuilder& scene, const std::string& file = "hull.mat")
{
    return scene.AddMaterial({.m_Name = "Plating '" + file + "'", .m_BaseTexture = {"checks.tga"}});
}

void AddArm(cSceneBuilder& scene)
{
    const int shoulder = scene.AddNode({.m_Name = "Shoulder", .m_Position = {-8, 0, -4}});
    const int elbow = scene.AddNode({.m_Name = "Elbow", .m_Parent = shoulder, .m_Position = {0, 0, 4}});

    const auto tube = [](float u, float v) {
        const Point3 outwards(Cos(2 * Pi * u), Sin(2 * Pi * u), 0);
        return Shapes::cSurfacePoint{Point3(-8, 0, 4 - 8 * v) + outwards * (0.7f + 1.6f * v * (1 - v)), outwards};
    };
    cPrimitiveDesc arm = Shapes::Surface(8, 8, tube, AddHullMaterial(scene));
    for (const Point3& position : arm.m_Positions)
    {
        const float upper = std::clamp(position.z / 4 + 0.5f, 0.0f, 1.0f);
        arm.m_Weights.push_back({{0, 1 - upper}, {1, upper}});
    }
    scene.AddNode({.m_Name = "Arm", .m_Mesh = scene.AddMesh({arm}), .m_Skin = scene.AddSkin({shoulder, elbow})});

    const quat bent = QuatFromAngles({0, -Pi / 2, 0});
    scene.AddAnimation("Bend", {{.m_Node = elbow, .m_Rotations = {{0, QuatIdentity}, {1, bent}}}});
}

void AddFace(cSceneBuilder& scene)
{
    cPrimitiveDesc face = Shapes::Box({3, 3, 3}, AddHullMaterial(scene, "morph.mat"));
    for (const Point3& pull : {Vec3UnitX * 3, Vec3UnitZ * 3, Vec3Zero})
    {
        std::vector<Point3>& offsets = face.m_TargetOffsets.emplace_back();
        for (const Point3& position : face.m_Positions)
            offsets.push_back(position.z > 0 ? pull : Vec3Zero);
    }
    scene.AddNode(
        {.m_Name = "Face", .m_Mesh = scene.AddMesh({face}, {"Lean", "Rise", "Spare"}), .m_Position = {7, 0, 0}});
}

void AddCloud(cSceneBuilder& scene)
{
    const int material = scene.AddMaterial({.m_Name = "CLOUD_Dust 'cloud.mat'", .m_BaseTexture = {"puff.tga"}});
    const int puff = scene.AddMesh({Shapes::Quad(4, 4, material)});
    for (const float x : {-2.0f, 0.0f, 2.0f})
        scene.AddNode({.m_Name = "Puff", .m_Mesh = puff, .m_Position = {x, x, -6}, .m_WireColour = Point3(1, 0.5f, 0)});
}
} // namespace

void Testing::WriteModelResources()
{
    const std::string blended = "AlphaBlendEnable = 1\nSrcBlend = 5\nZWriteEnable = 0\nLightingEnable = 0\n";
    WriteMaterial("shaders/materials/hull.mat", TexturedLayer(1));
    WriteMaterial("shaders/materials/glow.mat", "LightingEnable = 0\n" + TexturedLayer(1));
    WriteMaterial("shaders/materials/backdrop.mat",
                  "RenderEffect = 0\nLightingEnable = 0\nZWriteEnable = 0\nZFunc = 8\n" + TexturedLayer(1));
    WriteMaterial("shaders/materials/cloud.mat", blended + "DestBlend = 6\n" + TexturedLayer(1));
    WriteMaterial("shaders/materials/glare.mat", blended + "DestBlend = 2\nZFunc = 8\n" + TexturedLayer(0));
    WriteMaterial("shaders/materials/morph.mat", ShaderKeys("VSS_FACEMORPH") + TexturedLayer(1));
    WriteMaterial("shaders/materials/bones.mat", ShaderKeys("VSS_BONE4") + TexturedLayer(1));

    WriteTga("gfx/textures/checks.tga", TEXTURE_EDGE, TEXTURE_EDGE, PaintChecks);
    WriteTga("gfx/textures/puff.tga", TEXTURE_EDGE, TEXTURE_EDGE, PaintPuff);
    WriteIndexedFile("effects/flares/glare.flr",
                     "[Core]\n{\nTexture = \"puff.tga\"\nMaterial = \"glare.mat\"\nColor = 255, 255, 0, 255\n}\n");
}

void Testing::WriteModel(const std::string& path, const cSceneBuilder& scene)
{
    WriteModelResources();
    WriteIndexedFile(path, "");
    scene.Export(path);
}

void Testing::WriteBoxModel(const std::string& path, const tVec3<float>& size)
{
    cSceneBuilder scene;
    scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Box(size, AddHullMaterial(scene))})});
    WriteModel(path, scene);
}

std::unique_ptr<cDynamicModel> Testing::LoadBoxModel(const tVec3<float>& size)
{
    const CString path = CStringFormat("MODELS/BOX_%G_%G_%G.BMOD", size.x, size.y, size.z);
    if (!cBMODLoader::FindCached(path))
        WriteBoxModel(CString(path).MakeLower().Str(), size);
    return cBMODLoader::Load(path);
}

void Testing::WriteShipModel(const std::string& path)
{
    cSceneBuilder scene;
    const int material = AddHullMaterial(scene);
    const int hull = scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Box({4, 8, 2}, material)})});
    const int cube = scene.AddMesh({Shapes::Box(Vec3One, material)});
    const auto addTurret = [&](const std::string& number, const Point3& position) {
        const int turret =
            scene.AddNode({.m_Name = "Turret" + number, .m_Parent = hull, .m_Mesh = cube, .m_Position = position});
        scene.AddNode({.m_Name = "Barrel" + number, .m_Parent = turret, .m_Position = Vec3UnitY});
        return turret;
    };

    const Point3 front(0, 2, 1.5f);
    const int turret = addTurret("1", front);
    addTurret("2", {0, -2, 1.5f});
    scene.AddAnimation("Aim", {{.m_Node = turret, .m_Rotations = {{0, {}}, {1, QuatFromAngles({0, 0, Pi / 2})}}}});
    scene.AddAnimation("Raise", {{.m_Node = turret, .m_Positions = {{0, front}, {1, front + Vec3UnitZ * 2}}}});
    WriteModel(path, scene);
}

std::unique_ptr<cDynamicModel> Testing::LoadShipModel()
{
    if (!cBMODLoader::FindCached("MODELS/TESTSHIP.BMOD"))
        WriteShipModel("models/testship.bmod");
    return cBMODLoader::Load("models/testship.bmod");
}

void Testing::WritePlanetModel(const std::string& path, float radius)
{
    cSceneBuilder scene;
    int material = AddHullMaterial(scene);
    const int air = scene.AddMaterial({.m_Name = "Air 'cloud.mat'", .m_BaseTexture = {"puff.tga"}});
    for (const char* layer :
         {"Sphere01", "Sphere02", "Sphere03", "Sphere04", "Cover", "TerraGlow", "TerraCloud0", "TerraCloud1"})
    {
        scene.AddNode({.m_Name = layer, .m_Mesh = scene.AddMesh({Shapes::Sphere(radius, 16, 8, material)})});
        radius *= 1.03f;
        material = air;
    }
    WriteModel(path, scene);
}

void Testing::WriteSkyModel(const std::string& path, const std::string& materialFile)
{
    cSceneBuilder scene;
    const int material = scene.AddMaterial(
        {.m_Name = "Sky '" + materialFile + "'", .m_BaseTexture = {"checks.tga"}, .m_DoubleSided = true});
    scene.AddNode({.m_Name = "Sky", .m_Mesh = scene.AddMesh({Shapes::Sphere(1, 16, 8, material)})});
    WriteModel(path, scene);
}

void Testing::WriteHoledSkyModel(const std::string& path)
{
    cSceneBuilder scene;
    const int material =
        scene.AddMaterial({.m_Name = "Sky 'backdrop.mat'", .m_BaseTexture = {"checks.tga"}, .m_DoubleSided = true});
    cPrimitiveDesc ball = Shapes::Sphere(1, 16, 8, material);
    std::vector<uint32_t> kept;
    for (size_t face = 0; face + 3 <= ball.m_Indices.size(); face += 3)
    {
        const auto corners = std::span(ball.m_Indices).subspan(face, 3);
        const Point3 middle =
            ball.m_Positions[corners[0]] + ball.m_Positions[corners[1]] + ball.m_Positions[corners[2]];
        if (middle.Normalized().y < 0.9f)
            kept.insert(kept.end(), corners.begin(), corners.end());
    }
    ball.m_Indices = kept;
    scene.AddNode({.m_Name = "Sky", .m_Mesh = scene.AddMesh({ball})});
    WriteModel(path, scene);
}

cSceneBuilder Testing::DescribeSampler()
{
    cSceneBuilder scene;
    const int hull =
        scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Sphere(3, 16, 8, AddHullMaterial(scene))})});
    scene.AddNode({.m_Name = "Lamp",
                   .m_Parent = hull,
                   .m_Position = {3.5f, -4, 2},
                   .m_Light = cLightDesc{.m_Colour = {1, 0, 0}, .m_Intensity = 2, .m_Range = 9}});
    scene.AddNode({.m_Name = "FLARE_Top 'glare.flr'", .m_Parent = hull, .m_Position = {0, 0, 6}, .m_FlareSize = 2});
    AddArm(scene);
    AddFace(scene);
    AddCloud(scene);
    return scene;
}

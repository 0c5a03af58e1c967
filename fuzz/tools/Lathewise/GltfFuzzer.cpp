#include "fuzz/Support/Fuzzer.h"
#include "tests/tools/Lathewise/Support/ExportHelpers.h"
#include "tools/Lathewise/Exporter/BmodExportState.h"
#include "tools/Lathewise/GltfHost/GltfImport.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

#include <cstdio>

namespace
{
cSceneBuilder MakeEffects()
{
    cSceneBuilder scene;
    const int hull = scene.AddMaterial({"Hull 'a.mat'", {"a.tga"}, {"b.tga", 1}, {"c%.tga"}});
    const int mist = scene.AddMaterial({.m_Name = "CLOUD_1 'b.mat'", .m_Unlit = true});
    const int ship = scene.AddNode(
        {.m_Mesh = scene.AddMesh({Shapes::Sphere(5, 5, 4, hull), Shapes::Quad(1, 1)}), .m_Light = cLightDesc{}});
    scene.AddNode({.m_Name = "FLARE_1 'a'", .m_Parent = ship, .m_WireColour = Vec3One, .m_FlareSize = 2});
    scene.AddNode({.m_Mesh = scene.AddMesh({Shapes::Quad(1, 1, mist)}), .m_Visibility = 0.5f});
    return scene;
}

cSceneBuilder MakeCreature()
{
    cPrimitiveDesc skin = Shapes::Quad(1, 1);
    skin.m_Weights.assign(skin.m_Positions.size(), {{0, 0.25f}, {1, 0.75f}});
    skin.m_Colours = skin.m_Normals;
    skin.m_TargetOffsets = {skin.m_Positions};

    cSceneBuilder scene;
    const int mesh = scene.AddMesh({skin}, {"Grin"});
    const int hip = scene.AddNode({.m_Mesh = mesh});
    const int knee = scene.AddNode({.m_Parent = hip, .m_Position = Vec3One});
    scene.AddNode({.m_Mesh = mesh, .m_Skin = scene.AddSkin({hip, knee})});
    scene.AddAnimation("Kick", {{knee, {{0, {}}, {1, Vec3One}}, {{0, {}}, {1, {1, 0, 0, 0}}}, {{0, Vec3One}}}});
    return scene;
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    return {MakeEffects().ToGlb(), MakeEffects().ToGltf(), MakeCreature().ToGlb(), MakeCreature().ToGltf()};
}

void Fuzz(std::string_view input)
{
    Testing::RunExport(ImportGltf(input, "").m_Scene);
    std::remove(cBmodExportState::LOG_FILE_NAME);
}

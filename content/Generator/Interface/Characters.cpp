#include "content/Generator/Interface/Characters.h"

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Meshes/Globe.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

#include <cmath>
#include <functional>
#include <string>

using namespace Palette;

namespace
{
constexpr const char* FOLDER = "gfx/characters/";

/// One bust: its head's and its shoulders' radii, and the colours of skin and coat.
struct cCharacter
{
    const char* m_Name;
    Point3 m_Head;
    Point3 m_Shoulders;
    frgba m_Skin;
    frgba m_Coat;
    frgba m_Trim;
};

constexpr cCharacter CHARACTERS[] = {
    {"Man6", {0.42f, 0.44f, 0.55f}, {1.05f, 0.55f, 0.75f}, Sand, Navy, Amber},
    {"Woman1", {0.38f, 0.40f, 0.52f}, {0.85f, 0.48f, 0.68f}, Brightened(Sand, 1.1f), Violet, Ice},
    {"Morvith1", {0.5f, 0.46f, 0.48f}, {1.15f, 0.62f, 0.72f}, Moss, Gunmetal, Ember},
    {"Quellan1", {0.34f, 0.38f, 0.64f}, {0.8f, 0.5f, 0.8f}, Teal, Slate, Cyan},
};

constexpr float HEAD_HEIGHT = 0.75f;
constexpr float SHOULDER_HEIGHT = -0.35f;

std::function<float(const Point3&)> Ellipsoid(const Point3& radii)
{
    return [radii](const Point3& direction) {
        const Point3 scaled{direction.x / radii.x, direction.y / radii.y, direction.z / radii.z};
        return 1 / scaled.Length();
    };
}

/// Skin lit from the front and darker behind.
cCanvas PaintSkin(const cCharacter& character)
{
    return Globe::Paint(32, [&character](const Point3& direction) {
        const float front = SmoothStep(0.5f, -0.9f, direction.y);
        return Lerp(Brightened(character.m_Skin, 0.5f), character.m_Skin, front);
    });
}

/// A coat with a band of its trim across the chest.
cCanvas PaintCoat(const cCharacter& character)
{
    return Globe::Paint(32, [&character](const Point3& direction) {
        const float band = SmoothStep(0.12f, 0.0f, std::abs(direction.z - 0.35f));
        return Lerp(character.m_Coat, character.m_Trim, band * 0.8f);
    });
}

void MakeCharacter(const cOutput& output, const cCharacter& character)
{
    const std::string stem = std::string(FOLDER) + character.m_Name;
    output.Write(stem + "_skin.dds", PaintSkin(character));
    output.Write(stem + "_coat.dds", PaintCoat(character));

    cSceneBuilder scene;
    const std::string material = " 'Character.mat'";
    const int skin = scene.AddMaterial(
        {.m_Name = "Skin" + material, .m_BaseTexture = {std::string(character.m_Name) + "_skin.dds"}});
    const int coat = scene.AddMaterial(
        {.m_Name = "Coat" + material, .m_BaseTexture = {std::string(character.m_Name) + "_coat.dds"}});
    scene.AddNode({.m_Name = "Head",
                   .m_Mesh = scene.AddMesh({Globe::Mesh(5, Ellipsoid(character.m_Head), skin)}),
                   .m_Position = {0, 0, HEAD_HEIGHT}});
    scene.AddNode({.m_Name = "Shoulders",
                   .m_Mesh = scene.AddMesh({Globe::Mesh(5, Ellipsoid(character.m_Shoulders), coat)}),
                   .m_Position = {0, 0, SHOULDER_HEIGHT}});
    output.Write(stem + ".bmod", scene);
}
} // namespace

void MakeCharacters(const cOutput& output)
{
    for (const cCharacter& character : CHARACTERS)
        MakeCharacter(output, character);
}

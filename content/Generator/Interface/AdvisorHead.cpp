#include "content/Generator/Interface/AdvisorHead.h"

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Meshes/Globe.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

using namespace Palette;

namespace
{
constexpr const char* FOLDER = "gfx/interface/messages/heads/";

// In model units; the advisor window scales the head by 50. The face looks along -y, towards the eye.
constexpr Point3 HEAD_RADII = {0.36f, 0.40f, 0.48f};
constexpr float FACE_Y = -0.372f;

enum eTarget
{
    BLINK = 2,
    MOUTH_OPEN = 5,
    MOUTH_WIDE = 6,
    TARGET_COUNT = 7
};

/// A card on the face, with each corner's offset for every target.
struct cFeature
{
    float m_X, m_Z, m_Width, m_Height;
    Point3 (*m_Pull)(int target, bool top, bool left);
};

Point3 EyePull(int target, bool top, bool)
{
    return target == BLINK && top ? Point3{0, 0, -0.045f} : Vec3Zero;
}

Point3 MouthPull(int target, bool top, bool left)
{
    const float side = left ? -1.0f : 1.0f;
    if (target == MOUTH_OPEN && !top)
        return {0, 0, -0.07f};
    if (target == MOUTH_WIDE)
        return {side * 0.035f, 0, top ? 0.0f : -0.025f};
    return Vec3Zero;
}

constexpr cFeature FEATURES[] = {
    {-0.14f, 0.08f, 0.12f, 0.05f, EyePull},
    {0.14f, 0.08f, 0.12f, 0.05f, EyePull},
    {0, -0.2f, 0.2f, 0.022f, MouthPull},
};

float EllipsoidRadius(const Point3& direction)
{
    const Point3 scaled{direction.x / HEAD_RADII.x, direction.y / HEAD_RADII.y, direction.z / HEAD_RADII.z};
    return 1 / scaled.Length();
}

cPrimitiveDesc Head(int material)
{
    cPrimitiveDesc head = Globe::Mesh(6, EllipsoidRadius, material);
    head.m_TargetOffsets.assign(TARGET_COUNT, std::vector<Point3>(head.m_Positions.size()));
    return head;
}

cPrimitiveDesc Features(int material)
{
    cPrimitiveDesc features{.m_TextureCoords = {{}}, .m_Material = material};
    features.m_TargetOffsets.resize(TARGET_COUNT);
    for (const cFeature& feature : FEATURES)
    {
        const auto first = static_cast<uint32_t>(features.m_Positions.size());
        for (const bool top : {true, false})
        {
            for (const bool left : {true, false})
            {
                const float x = feature.m_X + (left ? -feature.m_Width : feature.m_Width) / 2;
                const float z = feature.m_Z + (top ? feature.m_Height : -feature.m_Height) / 2;
                features.m_Positions.push_back({x, FACE_Y, z});
                features.m_TextureCoords[0].push_back({left ? 0.0f : 1.0f, top ? 0.0f : 1.0f});
                for (int target = 0; target < TARGET_COUNT; ++target)
                    features.m_TargetOffsets[target].push_back(feature.m_Pull(target + 1, top, left));
            }
        }
        // Top left, top right, bottom left, bottom right; counter-clockwise as the eye sees them.
        for (const uint32_t corner : {0u, 2u, 3u, 0u, 3u, 1u})
            features.m_Indices.push_back(first + corner);
    }
    return features;
}

/// Teal skin in a visor's bands of light, darker towards the back.
cCanvas PaintSkin()
{
    return Globe::Paint(64, [](const Point3& direction) {
        const float front = SmoothStep(0.4f, -0.9f, direction.y);
        const float band = 0.5f + 0.5f * Sin(direction.z * 40);
        const frgba skin = Lerp(Navy, Lerp(Teal, Steel, 0.35f), front);
        return Lerp(skin, Cyan, band * 0.08f * front);
    });
}
} // namespace

void MakeAdvisorHead(const cOutput& output)
{
    output.Write(std::string(FOLDER) + "advisor_skin.dds", PaintSkin());
    output.Write(std::string(FOLDER) + "advisor_light.tga",
                 cCanvas::FromFunction(8, 8, [](tVec2<float>) { return Ice; }));

    cSceneBuilder scene;
    const int skin = scene.AddMaterial({.m_Name = "Skin 'AdvisorHead.mat'", .m_BaseTexture = {"advisor_skin.dds"}});
    const int light = scene.AddMaterial({.m_Name = "Light 'AdvisorHead.mat'", .m_BaseTexture = {"advisor_light.tga"}});
    std::vector<std::string> targets;
    for (int target = 1; target <= TARGET_COUNT; ++target)
        targets.push_back("Target" + std::to_string(target));
    scene.AddNode({.m_Name = "Head", .m_Mesh = scene.AddMesh({Head(skin), Features(light)}, targets)});
    output.Write(std::string(FOLDER) + "advisor.bmod", scene);
}

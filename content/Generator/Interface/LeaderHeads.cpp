#include "content/Generator/Interface/LeaderHeads.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "content/Generator/Layout/Look.h"
#include "content/Generator/Meshes/Globe.h"
#include "content/Generator/Meshes/Motions.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Palette;

namespace
{
constexpr const char* FOLDER = "gfx/interface/diplomacy/";
constexpr const char* FILE_NAME = "fejek.bmod";

// In model units, of which the empire screen shows a head at half size. The face looks along -y, towards the eye, and
// z is up.
constexpr int HEAD_DIVISIONS = 16;
constexpr int SKIN_SIDE = 128;
constexpr float FRAME_SIZE = 104;
constexpr float RED_RING_SIZE = 92;
constexpr float WORLD_RADIUS = 5;
constexpr float WORLD_ORBIT = 44;

/// A soft edge on the face, in radians: about a pixel of its picture.
constexpr float EDGE = 0.012f;

/// How a relation with the player shows on every face.
struct cMood
{
    const char* m_Name;
    float m_Smile; ///< 1 turns the mouth's corners up, -1 down.
    float m_Frown; ///< 1 draws the brows' inner ends down, a negative value raises them.
    float m_Open;  ///< Of the eyes; 1 is wide open.
    frgba m_Glow;  ///< Of what shines on the face.
};

constexpr cMood ALLIED = {"Allied", 1, -0.4f, 1, Mint};
constexpr cMood NEUTRAL = {"Neutral", 0, 0, 0.8f, Amber};
constexpr cMood HOSTILE = {"Hostile", -1, 1, 0.55f, Crimson};

/// Where a direction from the head's centre lies on the face, in radians: `u` to the viewer's right of the middle of
/// the face, `v` up from its middle.
struct cFacePoint
{
    float u = 0;
    float v = 0;
};

cFacePoint OnFace(const Point3& direction)
{
    return {Atan2(direction.x, -direction.y), Asin(std::clamp(direction.z, -1.0f, 1.0f))};
}

/// The same on the viewer's right half, for what the face has twice.
cFacePoint Mirrored(cFacePoint point)
{
    return {std::abs(point.u), point.v};
}

/// 1 where a distance from an edge is negative, 0 where it is positive, smoothly over the edge.
float Inside(float distance)
{
    return SmoothStep(EDGE, -EDGE, distance);
}

float Ellipse(cFacePoint point, cFacePoint centre, float radiusU, float radiusV)
{
    const float reach = std::sqrt(Square((point.u - centre.u) / radiusU) + Square((point.v - centre.v) / radiusV));
    return Inside((reach - 1) * std::min(radiusU, radiusV));
}

/// A stroke of that half width along the curve from which `distance` is measured.
float Stroke(float distance, float halfWidth)
{
    return Inside(std::abs(distance) - halfWidth);
}

/// Its distance from the segment between two points.
float DistanceToSegment(cFacePoint point, cFacePoint from, cFacePoint to)
{
    const tVec2<float> along{to.u - from.u, to.v - from.v};
    const tVec2<float> offset{point.u - from.u, point.v - from.v};
    const float share = std::clamp(Dot(offset, along) / along.LengthSq(), 0.0f, 1.0f);
    return (offset - along * share).Length();
}

/// Turns a point about a centre, for features that slant.
cFacePoint Turned(cFacePoint point, cFacePoint centre, float radians)
{
    const float u = point.u - centre.u;
    const float v = point.v - centre.v;
    return {u * Cos(radians) + v * Sin(radians), v * Cos(radians) - u * Sin(radians)};
}

/// A lens of that half length and half height around the origin.
float Almond(cFacePoint local, float halfLength, float halfHeight)
{
    const float along = Saturate(1 - Square(local.u / halfLength));
    return Inside(std::abs(local.v) - halfHeight * along) * Inside(std::abs(local.u) - halfLength);
}

/// Light falls on the face from the front, so it is darker at the sides and the back.
float Frontness(const Point3& direction)
{
    return SmoothStep(0.3f, -0.95f, direction.y);
}

/// The height of the brows above the eyes, from their inner end at 0 to their outer end at 1.
float BrowHeight(const cMood& mood, float along, float level)
{
    return level - mood.m_Frown * 0.05f * (1 - along) + 0.012f * Sin(Pi * along) * (1 - std::abs(mood.m_Frown));
}

float Ellipsoid(const Point3& direction, const Point3& radii)
{
    return 1 / std::sqrt(Square(direction.x / radii.x) + Square(direction.y / radii.y) + Square(direction.z / radii.z));
}

/// 1 in that direction, falling off over about `width` radians around it.
float Bump(const Point3& direction, const Point3& towards, float width)
{
    return Exp(-(direction - towards.Normalized()).LengthSq() / Square(width));
}

Point3 MirroredDirection(const Point3& direction)
{
    return {std::abs(direction.x), direction.y, direction.z};
}

// The humans: a round face with ears, brown hair, blue eyes and lips.

float HumanRadius(const Point3& d)
{
    const Point3 m = MirroredDirection(d);
    const float jaw = 1 - 0.16f * Saturate(-d.z);
    return Ellipsoid(d, {25 * jaw, 27, 31}) + 3.5f * Bump(d, {0, -1, -0.12f}, 0.13f) +
           1.2f * Bump(d, {0, -1, 0.04f}, 0.08f) + 2.5f * Bump(m, {1, 0.05f, 0.02f}, 0.17f) +
           1.2f * Bump(m, {0.36f, -0.92f, 0.26f}, 0.13f) - 1.1f * Bump(m, {0.34f, -0.93f, 0.09f}, 0.09f) +
           1.5f * Bump(d, {0, -0.75f, -0.66f}, 0.22f) + 0.8f * Bump(d, {0, -0.95f, -0.33f}, 0.1f) +
           1.5f * Saturate(d.z - 0.35f);
}

frgba PaintHuman(const Point3& d, const cMood& mood)
{
    const cFacePoint p = OnFace(d);
    const cFacePoint m = Mirrored(p);
    frgba color = Lerp(Rgb(0x7E5038), Rgb(0xE4B08A), 0.45f + 0.55f * Frontness(d));
    color = Lerp(color, Rgb(0xDA8676), 0.35f * Bell(m.u - 0.3f, 0.1f) * Bell(p.v + 0.2f, 0.09f));
    color = Brightened(color, 1 - 0.2f * Bell(m.u - 0.34f, 0.16f) * Bell(p.v - 0.1f, 0.1f));

    const cFacePoint eye{0.34f, 0.09f};
    const float eyeHeight = 0.075f * mood.m_Open;
    const float white = Ellipse(m, eye, 0.135f, eyeHeight);
    const float lid = (Ellipse(m, eye, 0.15f, eyeHeight + 0.018f) - white) * SmoothStep(eye.v - 0.02f, eye.v, m.v);
    color = Lerp(color, Rgb(0x3A2218), 0.85f * lid);
    color = Lerp(color, Ivory, white);
    color = Lerp(color, Rgb(0x3D6FA8), white * Ellipse(m, eye, 0.058f, 0.058f));
    color = Lerp(color, Void, white * Ellipse(m, eye, 0.027f, 0.027f));
    color = Lerp(color, Ice, white * Ellipse(p, {p.u < 0 ? -0.32f : 0.36f, 0.115f}, 0.013f, 0.013f));

    const float along = LinearStep(0.17f, 0.52f, m.u);
    const float brow = Stroke(m.v - BrowHeight(mood, along, 0.22f), 0.024f * (1.15f - 0.5f * along)) *
                       Inside(0.17f - m.u) * Inside(m.u - 0.53f);
    color = Lerp(color, Rgb(0x3B2618), brow);
    color = Lerp(color, Rgb(0x5A3024), 0.85f * Ellipse(m, {0.045f, -0.17f}, 0.022f, 0.013f));

    const float mouth = -0.34f + mood.m_Smile * (2.2f * Square(p.u) - 0.025f);
    const float lips = Inside(m.u - 0.19f);
    color = Lerp(color, Rgb(0xB4645C), lips * Stroke(p.v - mouth - 0.016f, 0.014f));
    color = Lerp(color, Rgb(0xBE6E64), lips * Inside(m.u - 0.15f) * Stroke(p.v - mouth + 0.024f, 0.02f));
    color = Lerp(color, Rgb(0x4A1C18), lips * Stroke(p.v - mouth, 0.007f));

    // Down to the neck behind, and clear of the ears.
    const float hairline = Lerp(0.4f, -0.3f, SmoothStep(1.2f, 2.2f, m.u)) - 0.08f * Square(p.u) +
                           0.25f * Bell(m.u - HalfPi, 0.3f) + 0.02f * Sin(p.u * 18);
    const frgba hair = Lerp(Rgb(0x24160C), Rgb(0x5A3A22), 0.5f + 0.5f * Sin(p.u * 60 + p.v * 8));
    return Lerp(color, hair, SmoothStep(-2 * EDGE, 2 * EDGE, p.v - hairline));
}

// The Quellan: a high smooth dome of gold, where a lattice of light runs, great dark eyes and a jewel on the brow.

float QuellanRadius(const Point3& d)
{
    const Point3 m = MirroredDirection(d);
    const float jaw = 1 - 0.25f * Saturate(-d.z);
    return Ellipsoid(d, {24 * jaw, 26, d.z > 0 ? 34.0f : 29.0f}) + 2.5f * Bump(d, {0, -0.7f, -0.72f}, 0.15f) +
           1.5f * Bump(m, {0.55f, -0.8f, -0.05f}, 0.15f) + 1.5f * Bump(d, {0, -1, -0.08f}, 0.08f) +
           2 * Bump(d, {0, 0.5f, 0.85f}, 0.5f);
}

frgba PaintQuellan(const Point3& d, const cMood& mood)
{
    const cFacePoint p = OnFace(d);
    const cFacePoint m = Mirrored(p);
    frgba color = Lerp(Rgb(0x8E5226), Rgb(0xE8B45C), 0.45f + 0.55f * Frontness(d));
    color = Brightened(color, 1 - 0.25f * Bell(m.u - 0.32f, 0.17f) * Bell(p.v - 0.08f, 0.11f));

    // Three sets of lines a seventh of a radian apart make the lattice.
    float lattice = 0;
    for (const float angle : {0.0f, Pi / 3, 2 * Pi / 3})
    {
        const float across = (p.u * Cos(angle) + p.v * Sin(angle)) * 7;
        lattice = std::max(lattice, Stroke((across - std::round(across)) / 7, 0.005f));
    }
    color = Lerp(color, mood.m_Glow, 0.6f * lattice * SmoothStep(0.42f, 0.6f, p.v));

    const float along = LinearStep(0.14f, 0.52f, m.u);
    const float ridge = Stroke(m.v - BrowHeight(mood, along, 0.2f), 0.03f) * Inside(0.14f - m.u) * Inside(m.u - 0.53f);
    color = Brightened(color, 1 - 0.35f * ridge);

    const cFacePoint eye{0.31f, 0.07f};
    const cFacePoint local = Turned(m, eye, 0.32f + 0.18f * mood.m_Frown);
    const float eyeHeight = 0.09f * mood.m_Open;
    const float ball = Almond(local, 0.19f, eyeHeight);
    color = Lerp(color, Rgb(0x5A2E14), Almond(local, 0.21f, eyeHeight + 0.02f));
    color = Lerp(color, Rgb(0x120A18), ball);
    const float iris = Stroke(std::sqrt(Square(local.u) + Square(local.v)) - 0.055f, 0.008f);
    color = Lerp(color, mood.m_Glow, 0.7f * ball * iris);
    color = Lerp(color, Ice, ball * Ellipse(local, {0.04f, 0.025f}, 0.016f, 0.016f));

    color = Lerp(color, Rgb(0x4A2410), 0.9f * Ellipse(m, {0.03f, -0.17f}, 0.008f, 0.018f));
    const float mouth = -0.33f + mood.m_Smile * (3 * Square(p.u) - 0.012f);
    color = Lerp(color, Rgb(0x5A2A18), Inside(m.u - 0.11f) * Stroke(p.v - mouth, 0.007f));

    const float jewel = Inside(std::abs(p.u) / 0.045f + std::abs(p.v - 0.32f) / 0.065f - 1);
    color = Lerp(color, Brightened(mood.m_Glow, 0.7f), 0.5f * Bell(p.u, 0.08f) * Bell(p.v - 0.32f, 0.1f));
    return Lerp(color, Lerp(mood.m_Glow, Ice, 0.3f), jewel);
}

// The Morvith: plated green chitin with a crest, two great eyes of many facets, and mandibles that close in peace and
// spread in war.

float MorvithRadius(const Point3& d)
{
    const Point3 m = MirroredDirection(d);
    return Ellipsoid(d, {29, 27, 28}) + 4.5f * Bump(m, {0.22f, -0.85f, -0.5f}, 0.12f) +
           3 * Bump(m, {0.36f, -0.88f, 0.12f}, 0.17f) + 4 * Bump(d, {0, -0.2f, 1}, 0.2f) +
           3 * Bump(d, {0, 0.5f, 0.85f}, 0.25f) + 2 * Bump(m, {0.33f, -0.82f, 0.34f}, 0.12f) +
           2 * Bump(d, {0, -1, -0.15f}, 0.18f);
}

frgba PaintMorvith(const Point3& d, const cMood& mood)
{
    const cFacePoint p = OnFace(d);
    const cFacePoint m = Mirrored(p);
    frgba color = Lerp(Rgb(0x18261C), Rgb(0x50784A), 0.4f + 0.6f * Frontness(d));
    const float plates = p.v * 5 + 0.6f * Square(p.u);
    color =
        Brightened(color, 1 - 0.45f * Stroke((plates - std::round(plates)) / 5, 0.006f) * SmoothStep(0.3f, 0.4f, p.v));
    color = Lerp(color, Rgb(0x9CC088), 0.35f * Bell(p.u + 0.25f, 0.15f) * Bell(p.v - 0.5f, 0.1f));

    const cFacePoint eye{0.35f, 0.1f};
    const float along = LinearStep(0.12f, 0.56f, m.u);
    const float browCut = BrowHeight(mood, along, 0.1f + 0.16f * mood.m_Open);
    const float shell = Ellipse(m, eye, 0.2f, 0.16f) * Inside(m.v - browCut);
    const float lens = Ellipse(m, eye, 0.18f, 0.14f) * Inside(m.v - browCut + 0.015f);
    color = Lerp(color, Rgb(0x0C140E), shell);
    const float facets = 0.72f + 0.28f * Sin((m.u - eye.u) * 95) * Sin((m.v - eye.v) * 95);
    color = Lerp(color, Brightened(mood.m_Glow, facets), lens);
    color = Lerp(color, Ice, 0.8f * lens * Ellipse(p, {p.u < 0 ? -0.4f : 0.3f, 0.15f}, 0.03f, 0.02f));
    color =
        Lerp(color, Rgb(0x101A12), Stroke(m.v - browCut - 0.025f, 0.025f) * Inside(0.12f - m.u) * Inside(m.u - 0.57f));

    const float spread = 0.07f - 0.05f * mood.m_Smile;
    const float gape = Ellipse(p, {0, -0.43f}, 0.05f + spread * 0.6f, 0.035f + spread * 0.25f);
    color = Lerp(color, Rgb(0x240A0A), gape);
    const cFacePoint root{0.25f, -0.27f};
    const cFacePoint tip{spread, -0.5f};
    const float reach = LinearStep(root.v, tip.v, m.v);
    const float mandible = Stroke(DistanceToSegment(m, root, tip), 0.036f - 0.026f * reach);
    return Lerp(color, Lerp(Rgb(0xD2BC86), Rgb(0x7A6440), reach), mandible);
}

struct cRace
{
    const char* m_Name;
    std::function<float(const Point3&)> m_Radius;
    std::function<frgba(const Point3&, const cMood&)> m_Paint;
};

/// A face and the share of "fejek_kapcs" at which it shows.
struct cFace
{
    const cRace* m_Race;
    const cMood* m_Mood;
    float m_Share;
};

/// The game's race numbers 1 to 3 are the humans, the Quellan and the Morvith.
const cRace HUMAN = {"Human", HumanRadius, PaintHuman};
const cRace QUELLAN = {"Quellan", QuellanRadius, PaintQuellan};
const cRace MORVITH = {"Morvith", MorvithRadius, PaintMorvith};

const cFace FACES[] = {
    {&HUMAN, &ALLIED, 0},      {&HUMAN, &NEUTRAL, 0.2f},   {&HUMAN, &HOSTILE, 0.3f},
    {&MORVITH, &ALLIED, 0.4f}, {&MORVITH, &NEUTRAL, 0.5f}, {&MORVITH, &HOSTILE, 0.6f},
    {&QUELLAN, &ALLIED, 0.7f}, {&QUELLAN, &NEUTRAL, 0.8f}, {&QUELLAN, &HOSTILE, 0.9f},
};

/// The exporter samples a track every 0.04 s, and the game runs a curve through the samples that two on either side
/// shape. So the switch has a key at each sample: a face whose share is a sample stands full size there alone, and one
/// whose share falls between two samples at the two on either side, so that the curve stands level at its share and
/// stays clear of the neighbours' shares, which lie at least 0.1 away.
constexpr float SWITCH_STEP = 0.04f;
constexpr int SWITCH_KEYS = 25;
constexpr float HIDDEN = 0.01f;

cMotionDesc SwitchKeys(int node, float share)
{
    const float samples = share / SWITCH_STEP;
    const bool onSample = std::abs(samples - std::round(samples)) < 0.01f;
    const float reach = (onSample ? 0.5f : 1.99f) * SWITCH_STEP;
    cMotionDesc motion{.m_Node = node};
    for (int key = 0; key <= SWITCH_KEYS; ++key)
    {
        const float seconds = static_cast<float>(key) * SWITCH_STEP;
        motion.m_Scales.push_back({seconds, Vec3One * (std::abs(seconds - share) < reach ? 1 : HIDDEN)});
    }
    return motion;
}

/// A card of that size around its node, in the plane that faces the eye.
cPrimitiveDesc Card(float size, int material)
{
    const float half = size / 2;
    return {.m_Positions = {{-half, 0, half}, {half, 0, half}, {half, 0, -half}, {-half, 0, -half}},
            .m_Indices = {0, 3, 2, 0, 2, 1},
            .m_TextureCoords = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
            .m_Material = material};
}

/// A red circle broken into three arcs, so that its turning shows.
cCanvas DrawRedRing(int side)
{
    return cCanvas::FromFunction(side, side,
                                 [](tVec2<float> uv) {
                                     const tVec2<float> offset = uv - tVec2<float>{0.5f, 0.5f};
                                     const float line = Bell(offset.Length() - 0.4f, 0.012f);
                                     const float turn = (Atan2(offset.y, offset.x) + Pi) / TwoPi * 3;
                                     const float arc = SmoothStep(0.1f, 0.16f, turn - std::floor(turn)) *
                                                       SmoothStep(0.95f, 0.89f, turn - std::floor(turn));
                                     return WithAlpha(Lerp(Crimson, Sunlight, line * 0.4f), line * arc);
                                 })
        .Premultiplied();
}

cCanvas PaintWorld()
{
    return Globe::Paint(32, [](const Point3& d) {
        const float land = SmoothStep(0.1f, 0.3f, Sin(d.x * 5 + Sin(d.z * 4)) * Cos(d.y * 4));
        return Lerp(Lerp(Ocean, Teal, 0.5f + 0.5f * d.z), Moss, land);
    });
}

class cHeadMaker
{
public:
    explicit cHeadMaker(const cOutput& output) : m_Output(output) {}

    void Make()
    {
        const int root = m_Scene.AddNode({.m_Name = "Leader"});
        m_Scene.AddAnimation("alap", RestPose(root));
        AddFrame(root);
        AddRedRing(root);
        AddWorld(root);
        std::vector<cMotionDesc> switches;
        for (const cFace& face : FACES)
            switches.push_back(SwitchKeys(AddFace(root, face), face.m_Share));
        m_Scene.AddAnimation("fejek_kapcs", switches);
        m_Scene.AddAnimation("bejon", {{.m_Node = root, .m_Scales = {{0, Vec3One * HIDDEN}, {0.5f, Vec3One}}}});
        m_Scene.AddAnimation("piros_forog", {Motions::Spin(m_RedRing, {0, 1, 0}, 1, 4)});
        m_Scene.AddAnimation("bolygo_forog", {Motions::Spin(m_Orbit, {0, 0, 1}, 1, 6)});
        m_Output.WriteInFullDetail(std::string(FOLDER) + FILE_NAME, m_Scene);
    }

private:
    /// The first animation moves nothing but a marker of its own, so that a name that the model lacks, which plays
    /// it, leaves the parts as they stand.
    std::vector<cMotionDesc> RestPose(int root)
    {
        constexpr float SPECK = 0.001f;
        const int marker =
            m_Scene.AddNode({.m_Name = "alap", .m_Parent = root, .m_Mesh = m_Scene.AddMesh({Card(SPECK, 0)})});
        return {{.m_Node = marker, .m_Positions = {{0, Vec3Zero}, {0.04f, {0, 0, SPECK}}}}};
    }

    int LightMaterial(const std::string& name, const cCanvas& picture)
    {
        const std::string texture = "fejek_" + name + ".tga";
        m_Output.Write(FOLDER + texture, picture);
        return m_Scene.AddMaterial(
            {.m_Name = name + " 'InterfaceLight.mat'", .m_BaseTexture = {texture}, .m_DoubleSided = true});
    }

    void AddFrame(int root)
    {
        const int side = static_cast<int>(FRAME_SIZE * 2);
        const int material = LightMaterial(
            "Frame", DrawLook({.m_Look = eLook::Ring, .m_Width = side, .m_Height = side}).Premultiplied());
        m_Scene.AddNode({.m_Name = "Frame", .m_Parent = root, .m_Mesh = m_Scene.AddMesh({Card(FRAME_SIZE, material)})});
    }

    void AddRedRing(int root)
    {
        const int material = LightMaterial("RedRing", DrawRedRing(static_cast<int>(RED_RING_SIZE * 2)));
        m_RedRing = m_Scene.AddNode(
            {.m_Name = "RedRing", .m_Parent = root, .m_Mesh = m_Scene.AddMesh({Card(RED_RING_SIZE, material)})});
    }

    /// It circles above the head in front and below its crown behind, where the head hides it, so that it never
    /// crosses the face.
    void AddWorld(int root)
    {
        m_Output.Write(std::string(FOLDER) + "fejek_World.dds", PaintWorld());
        const int material =
            m_Scene.AddMaterial({.m_Name = "World 'InterfaceWorld.mat'", .m_BaseTexture = {"fejek_World.dds"}});
        const int tilt = m_Scene.AddNode({.m_Name = "OrbitTilt",
                                          .m_Parent = root,
                                          .m_Position = {0, 0, 20},
                                          .m_Rotation = QuatFromAxAng({1, 0, 0}, DegToRad(25))});
        m_Orbit = m_Scene.AddNode({.m_Name = "Orbit", .m_Parent = tilt});
        m_Scene.AddNode({.m_Name = "World",
                         .m_Parent = m_Orbit,
                         .m_Mesh = m_Scene.AddMesh({Globe::Mesh(4, WORLD_RADIUS, material)}),
                         .m_Position = {WORLD_ORBIT, 0, 0}});
    }

    int AddFace(int root, const cFace& face)
    {
        const std::string name = std::string(face.m_Race->m_Name) + face.m_Mood->m_Name;
        const std::string texture = "fejek_" + name + ".dds";
        m_Output.Write(FOLDER + texture, Globe::Paint(SKIN_SIDE, [&](const Point3& direction) {
                           return face.m_Race->m_Paint(direction, *face.m_Mood);
                       }));
        const int material = m_Scene.AddMaterial({.m_Name = name + " 'LeaderHead.mat'", .m_BaseTexture = {texture}});
        return m_Scene.AddNode(
            {.m_Name = name,
             .m_Parent = root,
             .m_Mesh = m_Scene.AddMesh({Globe::Mesh(HEAD_DIVISIONS, face.m_Race->m_Radius, material)}),
             .m_Scale = Vec3One * (face.m_Share <= 0 ? 1 : HIDDEN)});
    }

    const cOutput& m_Output;
    cSceneBuilder m_Scene;
    int m_RedRing = NO_SCENE_PART;
    int m_Orbit = NO_SCENE_PART;
};
} // namespace

void MakeLeaderHeads(const cOutput& output)
{
    cHeadMaker(output).Make();
}

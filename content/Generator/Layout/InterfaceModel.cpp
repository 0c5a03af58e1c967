#include "content/Generator/Layout/InterfaceModel.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "content/Generator/Layout/Look.h"
#include "content/Generator/Meshes/Globe.h"
#include "content/Generator/Meshes/Motions.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// The screens' cameras stand 400 before the origin and see 45 degrees from top to bottom.
constexpr float EYE_DISTANCE = 400;
constexpr float HALF_FIELD_OF_VIEW = Pi / 8;
constexpr float VIRTUAL_HALF_HEIGHT = 300;
constexpr float VIRTUAL_HALF_WIDTH = 400;

/// Pixels of a card's or globe's picture for each model unit.
constexpr float CARD_DETAIL = 2;
constexpr int MAX_CARD_SIDE = 256;

constexpr std::pair<std::string_view, cModelPlan::ePart> PART_KEYS[] = {
    {"Plate", cModelPlan::ePart::Plate},
    {"Glow", cModelPlan::ePart::Glow},
    {"Ring", cModelPlan::ePart::Ring},
    {"Globe", cModelPlan::ePart::Globe},
};

constexpr std::pair<std::string_view, cModelPlan::eMotion> MOTION_NAMES[] = {
    {"Scale", cModelPlan::eMotion::Scale},
    {"Move", cModelPlan::eMotion::Move},
    {"Spin", cModelPlan::eMotion::Spin},
};

[[noreturn]] void Refuse(const cIASection& block, const std::string& fault)
{
    throw cException(CStringFormat("%s, block %s of %s: %s", block.GetFileName(), block.GetName(),
                                   block.GetParent() ? block.GetParent()->GetName() : CString(), fault));
}

cModelPlan::cPart ReadPart(const cIASection& block, const cIAItem& item, cModelPlan::ePart kind)
{
    cModelPlan::cPart part{.m_Name = item.GetString(0).Str(), .m_Kind = kind};
    if (kind == cModelPlan::ePart::Plate)
    {
        if (item.GetValueCount() < 5)
            Refuse(block, "a plate needs a name, x, y, a width and a height");
        part.m_X = item.GetFloat(1);
        part.m_Y = item.GetFloat(2);
        part.m_Width = item.GetFloat(3);
        part.m_Height = item.GetFloat(4);
        part.m_Look = item.HasValue(5) ? item.GetString(5).Str() : "Panel";
        try
        {
            ParseLook(part.m_Look);
        }
        catch (const std::exception& error)
        {
            Refuse(block, error.what());
        }
    }
    else
    {
        if (item.GetValueCount() < 2)
            Refuse(block, item.GetName().Str() + " needs a name and a size");
        part.m_Width = item.GetFloat(1);
        part.m_Height = item.HasValue(2) && item.IsNumber(2) ? item.GetFloat(2) : part.m_Width;
        part.m_Look = item.HasValue(3) ? item.GetString(3).Str() : "";
    }
    if (part.m_Name.empty() || part.m_Width <= 0 || part.m_Height <= 0)
        Refuse(block, "the part \"" + part.m_Name + "\" has no name or no size");
    return part;
}

cModelPlan::cTrack ReadTrack(const cIASection& block, const cIAItem& item, const cModelPlan& plan)
{
    cModelPlan::cTrack track{.m_Name = item.GetString(0).Str(), .m_Part = item.GetString(1).Str()};
    const auto motion = std::ranges::find(MOTION_NAMES, std::string_view(item.GetString(2)),
                                          &std::pair<std::string_view, cModelPlan::eMotion>::first);
    if (motion == std::end(MOTION_NAMES))
        Refuse(block, "the track " + track.m_Name + " has no motion of Scale, Move or Spin");
    if (!plan.HasPart(track.m_Part))
        Refuse(block, "the track " + track.m_Name + " moves \"" + track.m_Part + "\", which the model lacks");
    track.m_Motion = motion->second;

    if (track.m_Motion == cModelPlan::eMotion::Spin)
    {
        // The axis, the turns and the time that they take.
        if (item.GetValueCount() != 8)
            Refuse(block, "the spin " + track.m_Name + " needs an axis, whole turns and seconds");
        track.m_Values = {{item.GetFloat(3), item.GetFloat(4), item.GetFloat(5)}, {item.GetFloat(6), 0, 0}};
        track.m_Seconds = {item.GetFloat(7)};
        return track;
    }
    constexpr int VALUES_PER_KEY = 4;
    const int keys = (item.GetValueCount() - 3) / VALUES_PER_KEY;
    if (keys < 1 || (item.GetValueCount() - 3) % VALUES_PER_KEY != 0)
        Refuse(block, "the track " + track.m_Name + " needs keys of seconds and three values");
    for (int key = 0; key < keys; ++key)
    {
        const int first = 3 + key * VALUES_PER_KEY;
        track.m_Seconds.push_back(item.GetFloat(first));
        track.m_Values.push_back({item.GetFloat(first + 1), item.GetFloat(first + 2), item.GetFloat(first + 3)});
    }
    if (!std::ranges::is_sorted(track.m_Seconds))
        Refuse(block, "the keys of the track " + track.m_Name + " are not in the order of their times");
    return track;
}

std::string FolderOf(const std::string& file)
{
    return file.substr(0, file.find_last_of('/') + 1);
}

/// A card of that size around its node, in the plane that faces the eye, with v running down the picture.
cPrimitiveDesc Card(float width, float height, int material)
{
    const float x = width / 2;
    const float z = height / 2;
    return {.m_Positions = {{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}},
            .m_Indices = {0, 3, 2, 0, 2, 1},
            .m_TextureCoords = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
            .m_Material = material};
}

Point3 ScreenToModel(float x, float y, float depth)
{
    const float scale = ModelUnitsPerVirtualUnit(depth);
    return {(x - VIRTUAL_HALF_WIDTH) * scale, depth, (VIRTUAL_HALF_HEIGHT - y) * scale};
}

/// A small world in the palette's colours, banded so that its turning shows.
cCanvas PaintWorld(const std::string& look)
{
    using namespace Palette;
    const bool warm = look == "Warm"; // Any other look is the cool one; the two are named after their look below.
    const frgba low = warm ? Rust : Ocean;
    const frgba high = warm ? Sand : Teal;
    return Globe::Paint(64, [&](const Point3& direction) {
        const float bands = 0.5f + 0.5f * Sin(direction.z * 9 + Sin(direction.x * 5) * 1.5f);
        const float ice = SmoothStep(0.82f, 0.9f, std::abs(direction.z));
        return Lerp(Lerp(low, high, bands), Ice, ice);
    });
}

class cModelMaker
{
public:
    cModelMaker(const cOutput& output, const cModelPlan& plan) : m_Output(output), m_Plan(plan) {}

    void Make()
    {
        for (const cModelPlan::cPart& part : m_Plan.m_Parts)
            m_Nodes[part.m_Name] = AddPart(part);
        m_Scene.AddAnimation("alap", RestPose());
        for (const std::string& name : TrackNames())
            m_Scene.AddAnimation(name, Motions(name));
        m_Output.Write(m_Plan.m_File, m_Scene);
    }

private:
    int AddPart(const cModelPlan::cPart& part)
    {
        using enum cModelPlan::ePart;
        if (part.m_Kind == Globe)
        {
            const std::string texture = part.m_Look == "Warm" ? "world_warm.dds" : "world_cool.dds";
            m_Output.Write(FolderOf(m_Plan.m_File) + texture, PaintWorld(part.m_Look));
            const int material =
                m_Scene.AddMaterial({.m_Name = part.m_Name + " 'InterfaceWorld.mat'", .m_BaseTexture = {texture}});
            return m_Scene.AddNode(
                {.m_Name = part.m_Name,
                 .m_Mesh = m_Scene.AddMesh({Globe::Mesh(6, part.m_Width / 2 / m_Plan.m_Scale, material)}),
                 .m_Rotation = QuatFromAxAng({1, 0, 0}, Pi / 2)});
        }

        const bool isPlate = part.m_Kind == Plate;
        const float scale = isPlate ? ModelUnitsPerVirtualUnit(DepthOf(part)) : 1;
        const float width = part.m_Width * scale;
        const float height = part.m_Height * scale;
        const auto pixels = [&](float size) {
            return isPlate ? static_cast<int>(size / scale)
                           : std::clamp(static_cast<int>(size * CARD_DETAIL), 8, MAX_CARD_SIDE);
        };
        const eLook look = part.m_Kind == Ring   ? eLook::Ring
                           : part.m_Kind == Glow ? eLook::Glow
                                                 : ParseLook(part.m_Look);
        // The picture depends on nothing but its look and size, so the models of one folder share it, and the game
        // holds it once.
        const cLookOrder order{.m_Look = look, .m_Width = pixels(width), .m_Height = pixels(height)};
        const std::string texture = NamePartFile(look, order.m_Width, order.m_Height);
        m_Output.Write(StoredLookFile(FolderOf(m_Plan.m_File) + texture, look, order.m_Width, order.m_Height),
                       DrawLook(order).Premultiplied());

        const bool isLight = look == eLook::Glow || look == eLook::Ring;
        const std::string materialFile = isLight ? "InterfaceLight.mat" : "InterfaceModel.mat";
        const int material = m_Scene.AddMaterial(
            {.m_Name = part.m_Name + " '" + materialFile + "'", .m_BaseTexture = {texture}, .m_DoubleSided = true});
        const Point3 centre =
            isPlate ? ScreenToModel(part.m_X + part.m_Width / 2, part.m_Y + part.m_Height / 2, DepthOf(part))
                    : Vec3Zero;
        const cRest rest = RestOf(part.m_Name);
        const float shrink = 1 / m_Plan.m_Scale;
        return m_Scene.AddNode({.m_Name = part.m_Name,
                                .m_Mesh = m_Scene.AddMesh({Card(width * shrink, height * shrink, material)}),
                                .m_Position = (centre + rest.m_Offset) * shrink,
                                .m_Scale = rest.m_Scale});
    }

    struct cRest
    {
        Point3 m_Offset;
        Point3 m_Scale = Vec3One;
    };

    /// A part rests as the first key of its first track of each motion says, so that a model shows as its tracks
    /// begin before any of them has played: a menu folded, a highlight off.
    cRest RestOf(const std::string& part) const
    {
        cRest rest;
        bool hasScale = false;
        bool hasOffset = false;
        for (const cModelPlan::cTrack& track : m_Plan.m_Tracks)
        {
            if (track.m_Part != part)
                continue;
            if (track.m_Motion == cModelPlan::eMotion::Scale && !std::exchange(hasScale, true))
                rest.m_Scale = track.m_Values.front();
            if (track.m_Motion == cModelPlan::eMotion::Move && !std::exchange(hasOffset, true))
                rest.m_Offset = Offset(part, track.m_Values.front());
        }
        return rest;
    }

    /// A move's value in model units: virtual units across the screen, and model units away from the eye.
    Point3 Offset(const std::string& name, const Point3& value) const
    {
        const float scale = ModelUnitsPerVirtualUnit(DepthOf(Part(name)));
        return {value.x * scale, value.z, -value.y * scale};
    }

    /// Each plate lies a little nearer to the eye than the one before, so that plates are drawn in the layout's order,
    /// the later on top, when blended parts are drawn from the farthest on. The scene sorts them by their centre's
    /// straight distance from the eye, which grows towards the edges of the screen: a plate far from the middle goes
    /// as much nearer as its slant adds, or a row low on a panel would be drawn under the panel.
    float DepthOf(const cModelPlan::cPart& part) const
    {
        constexpr float LAYER_STEP = 0.5f;
        const float eyeDistance =
            m_Plan.m_Depth + EYE_DISTANCE - LAYER_STEP * static_cast<float>(&part - m_Plan.m_Parts.data());
        const float slope = Tan(HALF_FIELD_OF_VIEW) / VIRTUAL_HALF_HEIGHT;
        const float sideways = (part.m_X + part.m_Width / 2 - VIRTUAL_HALF_WIDTH) * slope;
        const float upwards = (part.m_Y + part.m_Height / 2 - VIRTUAL_HALF_HEIGHT) * slope;
        return eyeDistance / std::sqrt(1 + sideways * sideways + upwards * upwards) - EYE_DISTANCE;
    }

    const cModelPlan::cPart& Part(const std::string& name) const
    {
        return *std::ranges::find(m_Plan.m_Parts, name, &cModelPlan::cPart::m_Name);
    }

    /// The first animation moves nothing but a marker of its own, so that a name that the model lacks, which plays
    /// it, leaves the parts as they stand.
    std::vector<cMotionDesc> RestPose()
    {
        // The exporter keeps only a mesh, and an animation only if something in it moves; so the marker is a speck
        // too small to see that stirs by as little.
        constexpr float SPECK = 0.001f;
        const int marker = m_Scene.AddNode({.m_Name = "alap", .m_Mesh = m_Scene.AddMesh({Card(SPECK, SPECK, 0)})});
        return {{.m_Node = marker, .m_Positions = {{0, Vec3Zero}, {0.04f, {0, 0, SPECK}}}}};
    }

    std::vector<std::string> TrackNames() const
    {
        std::vector<std::string> names;
        for (const cModelPlan::cTrack& track : m_Plan.m_Tracks)
        {
            if (std::ranges::find(names, track.m_Name) == names.end())
                names.push_back(track.m_Name);
        }
        return names;
    }

    std::vector<cMotionDesc> Motions(const std::string& name) const
    {
        std::vector<cMotionDesc> motions;
        for (const cModelPlan::cTrack& track : m_Plan.m_Tracks)
        {
            if (track.m_Name == name)
                motions.push_back(Motion(track));
        }
        return motions;
    }

    cMotionDesc Motion(const cModelPlan::cTrack& track) const
    {
        const int node = m_Nodes.at(track.m_Part);
        if (track.m_Motion == cModelPlan::eMotion::Spin)
        {
            return Motions::Spin(node, track.m_Values[0].Normalized(), FloatToInt(track.m_Values[1].x),
                                 track.m_Seconds[0]);
        }

        cMotionDesc motion{.m_Node = node};
        const Point3 home = PartHome(track.m_Part);
        for (size_t key = 0; key < track.m_Seconds.size(); ++key)
        {
            const Point3& value = track.m_Values[key];
            if (track.m_Motion == cModelPlan::eMotion::Scale)
                motion.m_Scales.push_back({track.m_Seconds[key], value});
            else
                motion.m_Positions.push_back(
                    {track.m_Seconds[key], (home + Offset(track.m_Part, value)) * (1 / m_Plan.m_Scale)});
        }
        return motion;
    }

    Point3 PartHome(const std::string& name) const
    {
        const cModelPlan::cPart& part = Part(name);
        if (part.m_Kind != cModelPlan::ePart::Plate)
            return Vec3Zero;
        return ScreenToModel(part.m_X + part.m_Width / 2, part.m_Y + part.m_Height / 2, DepthOf(part));
    }

    const cOutput& m_Output;
    const cModelPlan& m_Plan;
    cSceneBuilder m_Scene;
    std::map<std::string, int> m_Nodes;
};
} // namespace

bool cModelPlan::HasTrack(std::string_view name) const
{
    return std::ranges::any_of(m_Tracks, [&](const cTrack& track) { return track.m_Name == name; });
}

bool cModelPlan::HasPart(std::string_view name) const
{
    return std::ranges::any_of(m_Parts, [&](const cPart& part) { return part.m_Name == name; });
}

cModelPlan ReadModelPlan(const cIASection& block)
{
    cModelPlan plan{.m_File = block.GetString("File").Str(),
                    .m_Depth = block.GetFloat("Depth", 1200),
                    .m_Scale = block.GetFloat("Scale", 1)};
    if (!plan.m_File.ends_with(".bmod") || !plan.m_File.starts_with("gfx/"))
        Refuse(block, "File names no model below gfx/");
    if (!(plan.m_Scale > 0))
        Refuse(block, "the Scale at which the game shows the model is not above 0");

    for (const cIAItem& item : block.GetItems())
    {
        for (const auto& [key, kind] : PART_KEYS)
        {
            if (item.GetName() == key)
            {
                cModelPlan::cPart part = ReadPart(block, item, kind);
                if (plan.HasPart(part.m_Name))
                    Refuse(block, "two parts are named " + part.m_Name);
                plan.m_Parts.push_back(std::move(part));
            }
        }
    }
    if (plan.m_Parts.empty())
        Refuse(block, "the model has no parts");
    for (const cIAItem& item : block.GetItems())
    {
        if (item.GetName() == "Track")
            plan.m_Tracks.push_back(ReadTrack(block, item, plan));
    }
    return plan;
}

void MakeInterfaceModel(const cOutput& output, const cModelPlan& plan)
{
    cModelMaker(output, plan).Make();
}

float ModelUnitsPerVirtualUnit(float depth)
{
    return (depth + EYE_DISTANCE) * Tan(HALF_FIELD_OF_VIEW) / VIRTUAL_HALF_HEIGHT;
}

#pragma once

#include "tools/Lathewise/HostApi/HostModifier.h"

#include <optional>

// The parts of a scene, as `cSceneBuilder` takes them. Everything is in the game's own terms, so the model holds what
// is written here: z is up, quaternions turn as in "COMMON/Math/Rotation.h", and v runs down a texture.

inline constexpr int NO_SCENE_PART = -1;

struct cTextureDesc
{
    std::string m_FileName; ///< Empty for none.
    int m_CoordinateSet = 0;
};

struct cMaterialDesc
{
    /// "Hull 'ship.mat'" is drawn with the game's material file ship.mat. A name that begins with "CLOUD_" makes
    /// cloud sprites of the meshes that have it.
    std::string m_Name;
    cTextureDesc m_BaseTexture;
    cTextureDesc m_EmissiveTexture;
    cTextureDesc m_NormalTexture;
    tVec4 m_BaseColour = Vec4One; ///< Red, green, blue, alpha; an alpha below 1 makes the material blended.
    Point3 m_Emissive;
    float m_Roughness = 1.0f;
    bool m_DoubleSided = false;
    bool m_Unlit = false;
};

/// Triangles of one material. Each list of vertex data is empty or as long as the positions.
struct cPrimitiveDesc
{
    std::vector<Point3> m_Positions;
    std::vector<uint32_t> m_Indices; ///< Three for each face, counter-clockwise as seen from its front.
    std::vector<Point3> m_Normals;   ///< They only tell smooth edges from sharp; without them all are sharp.
    std::vector<std::vector<tVec2<float>>> m_TextureCoords; ///< By set, then by vertex.
    std::vector<Point3> m_Colours;
    std::vector<std::vector<cBoneWeight>> m_Weights;  ///< By vertex; a bone is a place in the skin's list of joints.
    std::vector<std::vector<Point3>> m_TargetOffsets; ///< By morph target, then by vertex.
    int m_Material = NO_SCENE_PART;
};

/// A coarser stand-in for a mesh: the game draws it where the level metric, which grows with the camera's distance
/// and shrinks with the size of the screen, is above the threshold.
struct cMeshLevelDesc
{
    float m_Threshold = 0;
    std::vector<cPrimitiveDesc> m_Primitives;
};

struct cLightDesc
{
    Point3 m_Colour = Vec3One;
    float m_Intensity = 1.0f;
    float m_Range = 1000.0f;
};

/// With neither mesh nor light it is a dummy, or a flare when named like "FLARE_1 'sun.flr'", or a bone when a skin
/// has it as a joint.
struct cNodeDesc
{
    std::string m_Name;
    int m_Parent = NO_SCENE_PART;
    int m_Mesh = NO_SCENE_PART;
    int m_Skin = NO_SCENE_PART;
    Point3 m_Position;
    quat m_Rotation;
    Point3 m_Scale = Vec3One;
    std::optional<cLightDesc> m_Light;
    std::optional<Point3> m_WireColour; ///< Of a flare or a cloud.
    std::optional<float> m_FlareSize;
    std::optional<float> m_Visibility; ///< 0 hides the node; of a cloud, its alpha.
};

template <typename T> struct tKeyDesc
{
    float m_Seconds = 0.0f;
    T m_Value{};
};

/// How one node moves in one animation, straight from key to key. Any list may be empty.
struct cMotionDesc
{
    int m_Node = NO_SCENE_PART;
    std::vector<tKeyDesc<Point3>> m_Positions;
    std::vector<tKeyDesc<quat>> m_Rotations;
    std::vector<tKeyDesc<Point3>> m_Scales;
};

#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Quat.h"

#include <array>
#include <map>
#include <string>
#include <vector>

/// A model file taken apart, as far as the exporter's tests look into it.
namespace Bmod
{
using Vector = tVec3<float>;

struct cVertex
{
    Vector m_Position;
    std::vector<float> m_Weights;
    std::array<uint8_t, 4> m_Bones{};
    Vector m_Normal; ///< In the tangent layout, s x t.
    uint32_t m_Colour = 0;
    std::vector<tVec2<float>> m_Coords;
    Vector m_S;
    Vector m_T;
};

struct cSection
{
    int m_Material = 0;
    uint32_t m_FirstVertex = 0;
    uint32_t m_EndVertex = 0;
    std::vector<uint16_t> m_Indices;
};

struct cLevel
{
    float m_Threshold = 0.0f;
    std::vector<cSection> m_Sections;

    /// Of all sections.
    std::vector<uint16_t> GetIndices() const;
};

struct cShape
{
    std::string m_Name; ///< Of a morph channel.
    uint32_t m_Format = 0;
    std::vector<cVertex> m_Vertices;
    std::vector<float> m_TextureScales;
    std::vector<cLevel> m_Levels;
};

/// The numbers of one key, from its time on. A visibility is converted.
using Key = std::vector<float>;

struct cNode
{
    std::string m_Tag;
    std::string m_Name; ///< Of a flare, its label.
    std::string m_Parent;
    int m_Index = 0;
    Vector m_Position;
    quat m_Rotation;
    Vector m_Scale;
    bool m_Visible = false;
    std::vector<float> m_LightOrFlare; ///< Diffuse, specular, intensity and both radii; or the size.
    uint32_t m_FlareColour = 0;
    std::vector<std::map<std::string, std::vector<Key>>> m_Tracks; ///< By segment, then by tag.
    std::vector<cShape> m_Shapes;
    std::array<Vector, 2> m_Box;
};

struct cMaterial
{
    std::string m_Label;
    std::vector<std::array<uint32_t, 5>> m_Slots;
    std::array<uint32_t, 7> m_States{};
    std::array<tVec4, 4> m_Colours;
    float m_Power = 0.0f;
};

struct cSprite
{
    Vector m_Position;
    float m_Size = 0.0f;
    uint32_t m_Colour = 0;
    float m_Angle = 0.0f;
};

struct cCloud
{
    std::string m_Label;
    std::string m_Texture;
    std::vector<cSprite> m_Sprites;
};

struct cBone
{
    int32_t m_Node = 0;
    mat4x4 m_Offset;
};

struct cContents
{
    std::vector<cNode> m_Nodes; ///< In the file's order.
    std::vector<cCloud> m_Clouds;
    std::array<Vector, 2> m_Box;
    std::vector<std::string> m_Textures;
    std::vector<cMaterial> m_Materials;
    std::vector<cBone> m_Bones;
    std::vector<std::pair<std::string, float>> m_Segments; ///< Name and length.

    /// Throws when there is none.
    const cNode& GetNode(std::string_view name) const;

    /// Like "DUMY:Hull OBST:Hull/Turret", each name after that of its parent.
    std::string Outline() const;
};

/// Throws unless every chunk is exactly as long as its contents.
cContents Read(const std::string& fileName);
} // namespace Bmod

#pragma once

#include "tools/Lathewise/Exporter/BmodBox.h"
#include "tools/Lathewise/HostApi/HostMesh.h"

inline constexpr size_t MAX_MAP_CHANNELS = 8;

/// A vertex as the model stores it: a host vertex is split wherever its corners differ in anything but the normal.
struct cLodVertex
{
    int m_Position = 0; ///< The host vertex that it lies on.
    Point3 m_Normal{};
    Point3 m_Colour{1.0f, 1.0f, 1.0f};
    float m_Alpha = 1.0f;
    std::array<Point3, MAX_MAP_CHANNELS> m_MapCoords{}; ///< Zero beyond the mesh's used channels.
    uint32_t m_SmoothingGroups = 0;

    /// As the game has it, with v running down the picture.
    tVec2<float> GetTextureCoord(size_t set) const { return {m_MapCoords[set].x, 1.0f - m_MapCoords[set].y}; }
};

struct cLodFace
{
    CornerIndices m_Vertices{};
    CornerIndices m_Positions{};
    int m_MaterialIndex = 0;
    bool m_Visible = false;
    Point3 m_Normal{}; ///< In output space.
};

/// One edge collapse. Flipping the visibility of its faces applies it, and flipping again undoes it.
struct cLodStep
{
    float m_Threshold = 0.0f; ///< The collapse's cost, raised so that it is never below that of the step before.
    std::vector<int> m_FlippedFaces{};
};

/// Neighbouring faces that have one material.
struct cLodMaterialRun
{
    int m_FirstFace = 0;
    int m_EndFace = 0;
    int m_MaterialIndex = 0;
};

/// The triangles of one material at one level of detail.
struct cLodLevel
{
    int m_FirstVertex = 0;
    int m_EndVertex = 0;
    int m_MaterialIndex = 0;
    int m_FirstIndex = 0; ///< Into the mesh's index list.
    int m_EndIndex = 0;
};

/// One level of detail of the whole mesh.
struct cLodPhase
{
    float m_Threshold = 0.0f;
    std::vector<cLodLevel> m_Levels{};
};

/// The working mesh of the level-of-detail generator, and in the end its result.
struct cLodMesh
{
    std::vector<Point3> m_CostPositions{};   ///< Of each host vertex, in the world, where errors are measured.
    std::vector<Point3> m_OutputPositions{}; ///< Of each host vertex, as stored in the model.
    std::vector<int> m_UsedChannels{};       ///< The host's numbers of the map channels, rising.
    std::vector<cLodVertex> m_Vertices{};
    std::vector<cLodFace> m_Faces{}; ///< The host's, and the moved copies that collapses have made.
    std::vector<cLodStep> m_Steps{};
    std::vector<cLodPhase> m_Phases{};
    std::vector<uint16_t> m_Indices{};
    std::vector<float> m_TextureScales{}; ///< One for each used channel.
    cBmodBox m_Box{};
    bool m_AllMaterialsHaveBumpMaps = true; ///< Only standard materials are asked.

    const Point3& CostPosition(int position) const { return m_CostPositions[position]; }
    const Point3& OutputPosition(int position) const { return m_OutputPositions[position]; }

    /// The unit normal, in output space, of a face on these positions; zero when it has no area.
    Point3 GetFaceNormal(const CornerIndices& positions) const;

    void Flip(const cLodStep& step);
};

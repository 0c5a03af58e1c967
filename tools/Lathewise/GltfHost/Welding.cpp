#include "tools/Lathewise/GltfHost/Welding.h"

#include "tools/Lathewise/GltfHost/SmoothingGroups.h"
#include "tools/Lathewise/HostApi/CopyIndex.h"
#include "tools/Lathewise/HostApi/ValueHash.h"
#include "tools/Lathewise/HostApi/WeldGrid.h"

#include <algorithm>

namespace
{
constexpr float WEIGHT_TOLERANCE = 0.001f;
constexpr float OFFSET_TOLERANCE = 0.001f;

class cWelder
{
public:
    explicit cWelder(const cGltfGeometry& geometry)
        : m_Geometry(geometry), m_Welded(geometry.m_Positions.size(), NOT_MET)
    {
    }

    cWeldedMesh Weld()
    {
        cHostMesh& mesh = m_Result.m_Mesh;
        std::vector<CornerIndices> sourceCorners;
        for (const cHostFace& face : m_Geometry.m_Faces)
        {
            const CornerIndices& source = face.m_Vertices;
            const CornerIndices welded = {FindOrAdd(source[0]), FindOrAdd(source[1]), FindOrAdd(source[2])};
            if (welded[0] == welded[1] || welded[1] == welded[2] || welded[0] == welded[2])
                continue;
            mesh.m_Faces.push_back({.m_Vertices = welded, .m_MaterialNumber = face.m_MaterialNumber});
            sourceCorners.push_back(source);
        }

        const auto atCorners = [&](const std::vector<Point3>& values) {
            return values.empty() ? cHostCornerData{} : cHostCornerData{values, sourceCorners};
        };
        mesh.m_Colours = atCorners(m_Geometry.m_Colours);
        mesh.m_MapChannels.emplace_back();
        for (const std::vector<Point3>& coords : m_Geometry.m_MapCoords)
            mesh.m_MapChannels.push_back(atCorners(coords));
        AssignSmoothingGroups(mesh, atCorners(m_Geometry.m_Normals));
        return std::move(m_Result);
    }

private:
    static constexpr int NOT_MET = -1;

    int FindOrAdd(int source)
    {
        int& welded = m_Welded[source];
        if (welded != NOT_MET)
            return welded;

        // A copy of an earlier vertex welds where that one did, even if the grid's cell was too full to list it.
        const size_t hash = HashSource(source);
        if (const std::optional<int> twin =
                m_Originals.Find(hash, [&](int other) { return SameSource(source, other); }))
            return welded = m_Welded[*twin];
        m_Originals.Add(hash, source);

        const Point3& position = m_Geometry.m_Positions[source];
        for (const int near : m_Grid.FindNear(position))
        {
            if (MoveAlike(source, m_Result.m_SourceVertices[near]))
                return welded = near;
        }
        welded = static_cast<int>(m_Result.m_SourceVertices.size());
        m_Grid.Add(position);
        m_Result.m_Mesh.m_Vertices.push_back(position);
        m_Result.m_SourceVertices.push_back(source);
        return welded;
    }

    /// Sources that `SameSource` finds alike hash alike.
    size_t HashSource(int source) const
    {
        cValueHash hash;
        hash.Add(m_Geometry.m_Positions[source]);
        if (!m_Geometry.m_Weights.empty())
            for (const cBoneWeight& weight : m_Geometry.m_Weights[source])
                hash.Add(int64_t{weight.m_Bone}).Add(weight.m_Weight);
        for (const std::vector<Point3>& offsets : m_Geometry.m_TargetOffsets)
            hash.Add(offsets[source]);
        return hash.Get();
    }

    /// Whether the two are in the same place and move exactly alike.
    bool SameSource(int a, int b) const
    {
        const auto& weights = m_Geometry.m_Weights;
        return m_Geometry.m_Positions[a] == m_Geometry.m_Positions[b] &&
               (weights.empty() || weights[a] == weights[b]) &&
               std::ranges::all_of(m_Geometry.m_TargetOffsets,
                                   [=](const std::vector<Point3>& offsets) { return offsets[a] == offsets[b]; });
    }

    bool MoveAlike(int a, int b) const
    {
        const auto sameWeight = [](const cBoneWeight& x, const cBoneWeight& y) {
            return x.m_Bone == y.m_Bone && std::abs(x.m_Weight - y.m_Weight) < WEIGHT_TOLERANCE;
        };
        const auto sameOffset = [=](const std::vector<Point3>& offsets) {
            return Distance(offsets[a], offsets[b]) < OFFSET_TOLERANCE;
        };
        const auto& weights = m_Geometry.m_Weights;
        return (weights.empty() || std::ranges::equal(weights[a], weights[b], sameWeight)) &&
               std::ranges::all_of(m_Geometry.m_TargetOffsets, sameOffset);
    }

    const cGltfGeometry& m_Geometry;
    std::vector<int> m_Welded; ///< By source vertex.
    cWeldGrid m_Grid;
    cCopyIndex m_Originals; ///< The source vertices that were looked for in the grid.
    cWeldedMesh m_Result;
};
} // namespace

cWeldedMesh Weld(const cGltfGeometry& geometry)
{
    return cWelder(geometry).Weld();
}

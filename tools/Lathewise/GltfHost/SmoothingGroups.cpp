#include "tools/Lathewise/GltfHost/SmoothingGroups.h"

#include "tools/Lathewise/HostApi/CopyIndex.h"
#include "tools/Lathewise/HostApi/ValueHash.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <numeric>

namespace
{
constexpr float NORMAL_TOLERANCE = 0.001f;
constexpr size_t SMOOTHING_BITS = 32;

/// A side without an exact copy of its normals earlier on its edge looks for a smooth partner among the first sides
/// of the edge only. A true edge has two, but a scene can pile thousands of faces onto one edge.
constexpr std::ptrdiff_t MOST_PARTNERS = 64;

/// One side of a face, running from its lower vertex to its higher.
struct cFaceSide
{
    std::array<int, 2> m_Vertices;
    std::array<Point3, 2> m_Normals;
    size_t m_Face;
};

class cFaceGroups
{
public:
    explicit cFaceGroups(size_t faceCount) : m_Leaders(faceCount) { std::iota(m_Leaders.begin(), m_Leaders.end(), 0); }

    void Join(size_t a, size_t b)
    {
        const size_t leader = FindLeader(a);
        m_Leaders[FindLeader(b)] = leader;
    }

    std::vector<std::vector<size_t>> GetGroups()
    {
        std::vector<std::vector<size_t>> groups(m_Leaders.size());
        for (size_t face = 0; face < m_Leaders.size(); ++face)
            groups[FindLeader(face)].push_back(face);
        std::erase_if(groups, [](const auto& group) { return group.empty(); });
        return groups;
    }

private:
    size_t FindLeader(size_t face)
    {
        while (m_Leaders[face] != face)
        {
            m_Leaders[face] = m_Leaders[m_Leaders[face]];
            face = m_Leaders[face];
        }
        return face;
    }

    std::vector<size_t> m_Leaders;
};

Point3 GetCornerNormal(const cHostMesh& mesh, const cHostCornerData& normals, size_t face, size_t corner)
{
    if (normals.IsPresent() && normals.Get(face, corner) != Vec3Zero)
        return normals.Get(face, corner);
    const auto [a, b, c] = mesh.m_Faces[face].m_Vertices;
    return Cross(mesh.m_Vertices[b] - mesh.m_Vertices[a], mesh.m_Vertices[c] - mesh.m_Vertices[a]).Normalized();
}

/// Sides on the same edge come next to each other.
std::vector<cFaceSide> ListSides(const cHostMesh& mesh, const cHostCornerData& normals)
{
    std::vector<cFaceSide> sides;
    for (size_t face = 0; face < mesh.m_Faces.size(); ++face)
    {
        const CornerIndices& vertices = mesh.m_Faces[face].m_Vertices;
        for (size_t corner = 0; corner < vertices.size(); ++corner)
        {
            size_t low = corner;
            size_t high = (corner + 1) % vertices.size();
            if (vertices[low] > vertices[high])
                std::swap(low, high);
            sides.push_back({{vertices[low], vertices[high]},
                             {GetCornerNormal(mesh, normals, face, low), GetCornerNormal(mesh, normals, face, high)},
                             face});
        }
    }
    std::ranges::stable_sort(sides, {}, &cFaceSide::m_Vertices);
    return sides;
}

bool IsSmooth(const cFaceSide& a, const cFaceSide& b)
{
    return Distance(a.m_Normals[0], b.m_Normals[0]) < NORMAL_TOLERANCE &&
           Distance(a.m_Normals[1], b.m_Normals[1]) < NORMAL_TOLERANCE;
}

size_t HashSide(const cFaceSide& side)
{
    return cValueHash()
        .Add(int64_t{side.m_Vertices[0]})
        .Add(int64_t{side.m_Vertices[1]})
        .Add(side.m_Normals[0])
        .Add(side.m_Normals[1])
        .Get();
}

std::vector<std::vector<size_t>> GroupFaces(const cHostMesh& mesh, const cHostCornerData& normals)
{
    cFaceGroups groups(mesh.m_Faces.size());
    const std::vector<cFaceSide> sides = ListSides(mesh, normals);
    cCopyIndex firstSides; ///< Of their edge with their normals.
    auto edgeStart = sides.begin();
    for (auto side = sides.begin(); side != sides.end(); ++side)
    {
        if (side->m_Vertices != edgeStart->m_Vertices)
            edgeStart = side;

        // A side with the very normals of an earlier one is smooth with it, and so with what that one was joined to,
        // however many sides its edge has.
        const size_t hash = HashSide(*side);
        const std::optional<int> twin = firstSides.Find(hash, [&](int other) {
            return sides[other].m_Vertices == side->m_Vertices && sides[other].m_Normals == side->m_Normals;
        });
        if (twin)
        {
            groups.Join(sides[*twin].m_Face, side->m_Face);
            continue;
        }
        firstSides.Add(hash, static_cast<int>(side - sides.begin()));

        const auto searchEnd = side - edgeStart > MOST_PARTNERS ? edgeStart + MOST_PARTNERS : side;
        const auto found =
            std::find_if(edgeStart, searchEnd, [&](const cFaceSide& other) { return IsSmooth(*side, other); });
        const auto partner = found == searchEnd ? side : found;
        groups.Join(partner->m_Face, side->m_Face);
    }
    return groups.GetGroups();
}
} // namespace

void AssignSmoothingGroups(cHostMesh& mesh, const cHostCornerData& normals)
{
    std::vector<uint32_t> bitsAtVertex(mesh.m_Vertices.size());
    for (const std::vector<size_t>& group : GroupFaces(mesh, normals))
    {
        uint32_t taken = 0;
        for (const size_t face : group)
            for (const int vertex : mesh.m_Faces[face].m_Vertices)
                taken |= bitsAtVertex[vertex];

        const size_t place =
            taken == UINT32_MAX ? group.front() % SMOOTHING_BITS : static_cast<size_t>(std::countr_one(taken));
        const uint32_t bit = uint32_t{1} << place;
        for (const size_t face : group)
        {
            mesh.m_Faces[face].m_SmoothingGroups = bit;
            for (const int vertex : mesh.m_Faces[face].m_Vertices)
                bitsAtVertex[vertex] |= bit;
        }
    }
}

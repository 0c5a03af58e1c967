#include "tools/Lathewise/Exporter/Lod/MeshPreparation.h"

#include "tools/Lathewise/Exporter/Lod/TriangleGeometry.h"
#include "tools/Lathewise/HostApi/CopyIndex.h"
#include "tools/Lathewise/HostApi/ValueHash.h"
#include "tools/Lathewise/HostApi/WeldGrid.h"

#include <algorithm>

namespace
{
bool SameVertex(const cLodVertex& a, const cLodVertex& b)
{
    return a.m_Position == b.m_Position && a.m_SmoothingGroups == b.m_SmoothingGroups && a.m_Colour == b.m_Colour &&
           a.m_Alpha == b.m_Alpha && a.m_MapCoords == b.m_MapCoords;
}

/// Vertices that `SameVertex` finds alike hash alike.
size_t HashVertex(const cLodVertex& vertex)
{
    cValueHash hash;
    hash.Add(int64_t{vertex.m_Position})
        .Add(int64_t{vertex.m_SmoothingGroups})
        .Add(vertex.m_Colour)
        .Add(vertex.m_Alpha);
    for (const Point3& coords : vertex.m_MapCoords)
        hash.Add(coords);
    return hash.Get();
}

/// The vertices of one position that have one smoothing mask and, so far, one normal. Every later corner that shares
/// a group with them adds its normal to all of them alike, so they keep it in common.
struct cNormalSum
{
    uint32_t m_SmoothingGroups = 0;
    Point3 m_Normal{};
    std::vector<int> m_Vertices{}; ///< Rising.
};

class cMeshPreparer
{
public:
    cMeshPreparer(const cLodSource& source, cMaterialList& materials)
        : m_Source(source), m_Materials(materials), m_NormalSums(source.m_Mesh.m_Vertices.size())
    {
    }

    cLodMesh Prepare()
    {
        TransformPositions();
        FindUsedChannels();
        for (size_t face = 0; face < m_Source.m_Mesh.m_Faces.size(); ++face)
            AddFace(face);
        HandOutNormalSums();
        for (cLodVertex& vertex : m_Mesh.m_Vertices)
            vertex.m_Normal = vertex.m_Normal.Normalized();
        ComputeTextureScales();
        ComputeBoundingBox();
        return std::move(m_Mesh);
    }

private:
    void TransformPositions()
    {
        for (const Point3& point : m_Source.m_MorphPoints ? *m_Source.m_MorphPoints : m_Source.m_Mesh.m_Vertices)
        {
            m_Mesh.m_CostPositions.push_back(m_Source.m_CostTransform.TransformPoint(point));
            m_Mesh.m_OutputPositions.push_back(m_Source.m_OutputTransform.TransformPoint(point));
        }
    }

    void FindUsedChannels()
    {
        const auto& channels = m_Source.m_Mesh.m_MapChannels;
        for (size_t channel = 1; channel < channels.size() && m_Mesh.m_UsedChannels.size() < MAX_MAP_CHANNELS;
             ++channel)
        {
            if (channels[channel].IsPresent())
                m_Mesh.m_UsedChannels.push_back(static_cast<int>(channel));
        }
    }

    const cHostMaterial* GetMaterial(const cHostFace& face) const
    {
        const cHostMaterial* material = m_Source.m_Material;
        if (material && !material->m_SubMaterials.empty())
            return material->m_SubMaterials[face.m_MaterialNumber % material->m_SubMaterials.size()].get();
        return material;
    }

    void AddFace(size_t index)
    {
        const cHostFace& hostFace = m_Source.m_Mesh.m_Faces[index];
        const auto [a, b, c] = hostFace.m_Vertices;
        cLodFace face{.m_Positions = hostFace.m_Vertices,
                      .m_Visible = a != b && b != c && a != c,
                      .m_Normal = m_Mesh.GetFaceNormal(hostFace.m_Vertices)};

        float opacity = 1.0f;
        const cHostMaterial* material = GetMaterial(hostFace);
        if (material)
            face.m_MaterialIndex = m_Materials.FindOrAddMaterial(*material, m_Mesh.m_UsedChannels);
        if (material && material->IsStandard())
        {
            opacity = material->m_Opacity;
            m_Mesh.m_AllMaterialsHaveBumpMaps = m_Mesh.m_AllMaterialsHaveBumpMaps && material->m_Maps[MAP_SLOT_BUMP];
        }

        for (size_t corner = 0; corner < face.m_Vertices.size(); ++corner)
        {
            cLodVertex candidate = DescribeCorner(index, corner, opacity);
            candidate.m_Normal = face.m_Normal * CornerWeight(face.m_Positions, corner);
            face.m_Vertices[corner] = FindOrAddVertex(candidate);
        }
        m_Mesh.m_Faces.push_back(face);
    }

    cLodVertex DescribeCorner(size_t face, size_t corner, float opacity) const
    {
        const cHostMesh& mesh = m_Source.m_Mesh;
        cLodVertex vertex{.m_Position = mesh.m_Faces[face].m_Vertices[corner],
                          .m_SmoothingGroups = mesh.m_Faces[face].m_SmoothingGroups};
        if (mesh.m_Colours.IsPresent())
            vertex.m_Colour = mesh.m_Colours.Get(face, corner);
        else
            vertex.m_Alpha = opacity;
        for (size_t set = 0; set < m_Mesh.m_UsedChannels.size(); ++set)
            vertex.m_MapCoords[set] = mesh.m_MapChannels[m_Mesh.m_UsedChannels[set]].Get(face, corner);
        return vertex;
    }

    /// The angle by which the face's outline turns at the corner.
    float CornerWeight(const CornerIndices& positions, size_t corner) const
    {
        const Point3& here = m_Mesh.OutputPosition(positions[corner]);
        const Point3 leaving = m_Mesh.OutputPosition(positions[(corner + 1) % 3]) - here;
        const Point3 arriving = here - m_Mesh.OutputPosition(positions[(corner + 2) % 3]);
        if (leaving.Length() == 0.0f || arriving.Length() == 0.0f)
            return 0.0f;
        return AngleOfCosine(Dot(leaving.Normalized(), arriving.Normalized()));
    }

    /// Also adds the candidate's normal to every vertex of its position that shares a smoothing group with it. A new
    /// vertex starts from the sum of the latest of those, or else from its own normal.
    int FindOrAddVertex(cLodVertex candidate)
    {
        std::vector<cNormalSum>& sums = m_NormalSums[candidate.m_Position];
        cNormalSum* latest = nullptr;
        for (cNormalSum& sum : sums)
        {
            if ((sum.m_SmoothingGroups & candidate.m_SmoothingGroups) == 0)
                continue;
            sum.m_Normal = sum.m_Normal + candidate.m_Normal;
            if (!latest || sum.m_Vertices.back() > latest->m_Vertices.back())
                latest = &sum;
        }

        const size_t hash = HashVertex(candidate);
        if (const std::optional<int> match =
                m_VertexIndex.Find(hash, [&](int other) { return SameVertex(candidate, m_Mesh.m_Vertices[other]); }))
            return *match;

        const int index = static_cast<int>(m_Mesh.m_Vertices.size());
        if (latest)
            candidate.m_Normal = latest->m_Normal;
        m_VertexIndex.Add(hash, index);
        m_Mesh.m_Vertices.push_back(candidate);
        if (latest && latest->m_SmoothingGroups == candidate.m_SmoothingGroups)
            latest->m_Vertices.push_back(index);
        else if (candidate.m_SmoothingGroups != 0)
            sums.push_back({candidate.m_SmoothingGroups, candidate.m_Normal, {index}});
        return index;
    }

    void HandOutNormalSums()
    {
        for (const std::vector<cNormalSum>& sums : m_NormalSums)
            for (const cNormalSum& sum : sums)
                for (const int vertex : sum.m_Vertices)
                    m_Mesh.m_Vertices[vertex].m_Normal = sum.m_Normal;
    }

    /// Each scale is the ratio of the perimeters in map space to those in the world, over this and all earlier
    /// channels.
    void ComputeTextureScales()
    {
        double positionSum = 0.0;
        double mapSum = 0.0;
        for (size_t set = 0; set < m_Mesh.m_UsedChannels.size(); ++set)
        {
            for (const cLodFace& face : m_Mesh.m_Faces)
            {
                positionSum +=
                    TrianglePerimeter(MakeTriangle(face.m_Positions, [&](int p) { return m_Mesh.CostPosition(p); }));
                mapSum += TrianglePerimeter(
                    MakeTriangle(face.m_Vertices, [&](int v) { return m_Mesh.m_Vertices[v].m_MapCoords[set]; }));
            }
            m_Mesh.m_TextureScales.push_back(positionSum > 0.0 ? static_cast<float>(mapSum / positionSum) : 0.0f);
        }
    }

    void ComputeBoundingBox()
    {
        for (const cLodVertex& vertex : m_Mesh.m_Vertices)
            m_Mesh.m_Box.Include(m_Mesh.OutputPosition(vertex.m_Position));
    }

    const cLodSource& m_Source;
    cMaterialList& m_Materials;
    cLodMesh m_Mesh;
    std::vector<std::vector<cNormalSum>> m_NormalSums; ///< By position.
    cCopyIndex m_VertexIndex;
};
} // namespace

bool CheckWelded(const cHostMesh& mesh)
{
    cWeldGrid grid;
    for (const Point3& point : mesh.m_Vertices)
    {
        if (!grid.FindNear(point).empty())
            return false;
        grid.Add(point);
    }
    return true;
}

cLodMesh PrepareMesh(const cLodSource& source, cMaterialList& materials)
{
    return cMeshPreparer(source, materials).Prepare();
}

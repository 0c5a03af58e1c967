#include "tools/Lathewise/GltfHost/GltfGeometry.h"

#include "tools/Lathewise/GltfHost/GltfAxes.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace
{
using AttributeMap = std::map<std::string, int>;

bool DrawsTriangles(const tinygltf::Primitive& primitive)
{
    return primitive.attributes.contains("POSITION") &&
           (primitive.mode == TINYGLTF_MODE_TRIANGLES || primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
            primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN);
}

std::vector<CornerIndices> ToTriangles(const std::vector<int>& indices, int mode)
{
    if (mode == TINYGLTF_MODE_TRIANGLES && indices.size() % 3 != 0)
        Gltf::Refuse("a triangle list has a number of vertices that is no multiple of 3");

    std::vector<CornerIndices> triangles;
    for (size_t i = 0; i + 2 < indices.size(); i += mode == TINYGLTF_MODE_TRIANGLES ? 3 : 1)
    {
        CornerIndices& triangle = triangles.emplace_back(CornerIndices{indices[i], indices[i + 1], indices[i + 2]});
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
            triangle[0] = indices.front();
        else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP && i % 2 == 1)
            std::swap(triangle[1], triangle[2]);
    }
    return triangles;
}

void AddWeight(std::vector<cBoneWeight>& weights, const cBoneWeight& added)
{
    const auto place = std::ranges::lower_bound(weights, added.m_Bone, {}, &cBoneWeight::m_Bone);
    if (place != weights.end() && place->m_Bone == added.m_Bone)
        place->m_Weight += added.m_Weight;
    else
        weights.insert(place, added);
}

Point3 ToPoint(const tVec4& value)
{
    return GltfAxes::PointToGame(value.XYZ());
}

Point3 ToMapCoord(const tVec4& value)
{
    return {value.x, 1.0f - value.y, 0.0f};
}

/// Appends one primitive to a geometry.
class cPrimitiveReader
{
public:
    cPrimitiveReader(const tinygltf::Primitive& primitive, cGltfAccessors& accessors, cGltfGeometry& geometry)
        : m_Primitive(primitive), m_Accessors(accessors), m_Geometry(geometry), m_First(geometry.m_Positions.size())
    {
    }

    void ReadSurface()
    {
        const cGltfArray positions = m_Accessors.Read(m_Primitive.attributes.at("POSITION"), {3});
        m_Count = positions.GetCount();
        Append(m_Geometry.m_Positions, positions, Vec3Zero, ToPoint);

        const AttributeMap& attributes = m_Primitive.attributes;
        Append(m_Geometry.m_Normals, Find(attributes, "NORMAL", {3}), Vec3Zero,
               [](const tVec4& v) { return ToPoint(v).Normalized(); });
        Append(m_Geometry.m_Colours, Find(attributes, "COLOR_0", {3, 4}), Vec3One,
               [](const tVec4& v) { return v.XYZ(); });
        for (size_t set = 0; set < m_Geometry.m_MapCoords.size(); ++set)
            Append(m_Geometry.m_MapCoords[set], Find(attributes, "TEXCOORD_" + std::to_string(set), {2}),
                   ToMapCoord({}), ToMapCoord);

        const auto materialNumber = static_cast<uint16_t>(m_Geometry.m_Materials.size());
        m_Geometry.m_Materials.push_back(m_Primitive.material);
        for (const CornerIndices& triangle : ToTriangles(ReadIndices(), m_Primitive.mode))
            m_Geometry.m_Faces.push_back({.m_Vertices = triangle, .m_MaterialNumber = materialNumber});
    }

    void ReadWeights(size_t jointCount)
    {
        m_Geometry.m_Weights.resize(m_First + m_Count);
        for (int set = 0;; ++set)
        {
            const auto joints = Find(m_Primitive.attributes, "JOINTS_" + std::to_string(set), {4});
            const auto weights = Find(m_Primitive.attributes, "WEIGHTS_" + std::to_string(set), {4});
            if (!joints || !weights)
                return;
            for (size_t i = 0; i < weights->m_Numbers.size(); ++i)
            {
                if (weights->m_Numbers[i] <= 0.0)
                    continue;
                Gltf::CheckIndex(joints->m_Numbers[i], jointCount, "joint");
                AddWeight(m_Geometry.m_Weights[m_First + i / weights->m_Width],
                          {static_cast<int>(joints->m_Numbers[i]), static_cast<float>(weights->m_Numbers[i])});
            }
        }
    }

    void ReadTargets()
    {
        auto& offsets = m_Geometry.m_TargetOffsets;
        if (m_Geometry.m_Materials.size() == 1)
            offsets.resize(m_Primitive.targets.size());
        if (offsets.size() != m_Primitive.targets.size())
            Gltf::Refuse("the primitives of a mesh differ in their number of morph targets");
        for (size_t target = 0; target < offsets.size(); ++target)
        {
            Append(offsets[target], Find(m_Primitive.targets[target], "POSITION", {3}), Vec3Zero, ToPoint);
            offsets[target].resize(m_First + m_Count);
        }
    }

private:
    std::optional<cGltfArray> Find(const AttributeMap& attributes, const std::string& name,
                                   std::initializer_list<size_t> widths)
    {
        const auto attribute = attributes.find(name);
        if (attribute == attributes.end())
            return std::nullopt;
        cGltfArray array = m_Accessors.Read(attribute->second, widths);
        if (array.GetCount() != m_Count)
            Gltf::Refuse(name + " has not as many elements as its primitive has vertices");
        return array;
    }

    /// Where only some primitives have the attribute, the vertices of the others get the fallback.
    void Append(std::vector<Point3>& list, const std::optional<cGltfArray>& array, const Point3& fallback,
                Point3 (*convert)(const tVec4&)) const
    {
        if (array || !list.empty())
            list.resize(m_First + m_Count, fallback);
        for (size_t i = 0; array && i < m_Count; ++i)
            list[m_First + i] = convert(array->GetVector(i));
    }

    std::vector<int> ReadIndices()
    {
        std::vector<int> indices;
        if (m_Primitive.indices == -1)
        {
            indices.resize(m_Count);
            std::iota(indices.begin(), indices.end(), static_cast<int>(m_First));
            return indices;
        }

        const cGltfArray stored = m_Accessors.Read(m_Primitive.indices, {1});
        for (const double index : stored.m_Numbers)
        {
            Gltf::CheckIndex(index, m_Count, "vertex");
            indices.push_back(static_cast<int>(m_First) + static_cast<int>(index));
        }
        return indices;
    }

    const tinygltf::Primitive& m_Primitive;
    cGltfAccessors& m_Accessors;
    cGltfGeometry& m_Geometry;
    size_t m_First;
    size_t m_Count = 0;
};
} // namespace

cGltfGeometry cGltfGeometry::Read(const tinygltf::Mesh& mesh, const tinygltf::Skin* skin, cGltfAccessors& accessors)
{
    if (mesh.primitives.size() > UINT16_MAX)
        Gltf::Refuse("a mesh has too many primitives");

    cGltfGeometry geometry;
    for (const tinygltf::Primitive& primitive : mesh.primitives)
    {
        if (!DrawsTriangles(primitive))
        {
            geometry.m_HasLeftOutPrimitives = true;
            continue;
        }
        cPrimitiveReader reader(primitive, accessors, geometry);
        reader.ReadSurface();
        if (skin)
            reader.ReadWeights(skin->joints.size());
        else
            reader.ReadTargets();
    }
    return geometry;
}

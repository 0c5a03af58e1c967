#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/File.h"
#include "tools/Lathewise/Exporter/BmodExport.h"
#include "tools/Lathewise/GltfHost/ConsoleHost.h"
#include "tools/Lathewise/GltfHost/GltfAxes.h"
#include "tools/Lathewise/GltfHost/GltfImport.h"
#include "tools/Lathewise/SceneBuilder/GltfComposer.h"
#include "tools/Lathewise/SceneBuilder/MeshLevels.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
using tinygltf::Value;

constexpr size_t WEIGHTS_PER_SET = 4;

template <typename Part> int Append(std::vector<Part>& list, Part part)
{
    list.push_back(std::move(part));
    return static_cast<int>(list.size() - 1);
}

std::vector<double> ToNumbers(const Point3& value)
{
    return {value.x, value.y, value.z};
}

std::vector<double> ToNumbers(const tVec4& value)
{
    return {value.x, value.y, value.z, value.w};
}

/// Stores `convert(element)`, which must give a vector of the accessor's type, for every element.
template <typename Element, typename Convert = std::identity>
int AddVectors(cGltfComposer& file, const std::vector<Element>& elements, int type, Convert convert = {})
{
    std::vector<float> numbers;
    for (const Element& element : elements)
    {
        const auto vector = convert(element);
        for (int i = 0; i < tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)); ++i)
            numbers.push_back(vector[i]);
    }
    return file.AddAccessor(numbers, type);
}

int AddPoints(cGltfComposer& file, const std::vector<Point3>& points)
{
    return AddVectors(file, points, TINYGLTF_TYPE_VEC3, GltfAxes::PointToGltf);
}

void AddWeights(cGltfComposer& file, const std::vector<std::vector<cBoneWeight>>& vertices,
                tinygltf::Primitive& primitive)
{
    size_t most = 0;
    for (const auto& vertex : vertices)
        most = std::max(most, vertex.size());

    for (size_t set = 0; set * WEIGHTS_PER_SET < most; ++set)
    {
        std::vector<uint16_t> joints;
        std::vector<float> weights;
        for (const auto& vertex : vertices)
        {
            for (size_t i = set * WEIGHTS_PER_SET; i < (set + 1) * WEIGHTS_PER_SET; ++i)
            {
                const cBoneWeight weight = i < vertex.size() ? vertex[i] : cBoneWeight{};
                joints.push_back(static_cast<uint16_t>(weight.m_Bone));
                weights.push_back(weight.m_Weight);
            }
        }
        primitive.attributes["JOINTS_" + std::to_string(set)] = file.AddAccessor(joints, TINYGLTF_TYPE_VEC4);
        primitive.attributes["WEIGHTS_" + std::to_string(set)] = file.AddAccessor(weights, TINYGLTF_TYPE_VEC4);
    }
}

tinygltf::Primitive MakePrimitive(cGltfComposer& file, const cPrimitiveDesc& desc)
{
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = desc.m_Material;
    primitive.attributes["POSITION"] = AddPoints(file, desc.m_Positions);
    if (!desc.m_Indices.empty())
        primitive.indices = file.AddAccessor(desc.m_Indices, TINYGLTF_TYPE_SCALAR);
    if (!desc.m_Normals.empty())
        primitive.attributes["NORMAL"] = AddPoints(file, desc.m_Normals);
    if (!desc.m_Colours.empty())
        primitive.attributes["COLOR_0"] = AddVectors(file, desc.m_Colours, TINYGLTF_TYPE_VEC3);
    for (size_t set = 0; set < desc.m_TextureCoords.size(); ++set)
        primitive.attributes["TEXCOORD_" + std::to_string(set)] =
            AddVectors(file, desc.m_TextureCoords[set], TINYGLTF_TYPE_VEC2);
    AddWeights(file, desc.m_Weights, primitive);
    for (const std::vector<Point3>& offsets : desc.m_TargetOffsets)
        primitive.targets.push_back({{"POSITION", AddPoints(file, offsets)}});
    return primitive;
}

template <typename TextureInfo> void SetTexture(cGltfComposer& file, TextureInfo& info, const cTextureDesc& desc)
{
    if (desc.m_FileName.empty())
        return;
    info.index = file.FindOrAddTexture(desc.m_FileName);
    info.texCoord = desc.m_CoordinateSet;
}

Value MakeExtras(const cNodeDesc& desc)
{
    Value::Object extras;
    if (const auto& colour = desc.m_WireColour)
        extras["wireColor"] = Value(Value::Array{Value(colour->x), Value(colour->y), Value(colour->z)});
    if (desc.m_FlareSize)
        extras["size"] = Value(*desc.m_FlareSize);
    if (desc.m_Visibility)
        extras["visibility"] = Value(*desc.m_Visibility);
    return extras.empty() ? Value() : Value(std::move(extras));
}

void AddLight(cGltfComposer& file, const cLightDesc& desc, tinygltf::Node& node)
{
    const std::string extension = "KHR_lights_punctual";
    tinygltf::Light light;
    light.type = "point";
    light.color = ToNumbers(desc.m_Colour);
    light.intensity = desc.m_Intensity;
    light.range = desc.m_Range;
    node.extensions[extension] = Value(Value::Object{{"light", Value(Append(file.GetModel().lights, light))}});
    file.UseExtension(extension);
}

template <typename T, typename Convert>
void AddChannel(cGltfComposer& file, tinygltf::Animation& animation, int node, const char* path,
                const std::vector<tKeyDesc<T>>& keys, Convert convert)
{
    if (keys.empty())
        return;
    tinygltf::AnimationSampler sampler;
    sampler.input =
        AddVectors(file, keys, TINYGLTF_TYPE_SCALAR, [](const auto& key) { return std::array{key.m_Seconds}; });
    sampler.output = AddVectors(file, keys, std::is_same_v<T, quat> ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                                [&](const auto& key) { return convert(key.m_Value); });
    tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
    channel.sampler = Append(animation.samplers, sampler);
    channel.target_node = node;
    channel.target_path = path;
}
} // namespace

cSceneBuilder::cSceneBuilder() : m_File(std::make_unique<cGltfComposer>()) {}
cSceneBuilder::cSceneBuilder(cSceneBuilder&&) noexcept = default;
cSceneBuilder& cSceneBuilder::operator=(cSceneBuilder&&) noexcept = default;
cSceneBuilder::~cSceneBuilder() = default;

int cSceneBuilder::AddMaterial(const cMaterialDesc& desc)
{
    tinygltf::Material material;
    material.name = desc.m_Name;
    material.pbrMetallicRoughness.baseColorFactor = ToNumbers(desc.m_BaseColour);
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = desc.m_Roughness;
    material.emissiveFactor = ToNumbers(desc.m_Emissive);
    material.alphaMode = desc.m_BaseColour.w < 1.0f ? "BLEND" : "OPAQUE";
    material.doubleSided = desc.m_DoubleSided;
    SetTexture(*m_File, material.pbrMetallicRoughness.baseColorTexture, desc.m_BaseTexture);
    SetTexture(*m_File, material.emissiveTexture, desc.m_EmissiveTexture);
    SetTexture(*m_File, material.normalTexture, desc.m_NormalTexture);
    if (desc.m_Unlit)
    {
        const std::string extension = "KHR_materials_unlit";
        material.extensions[extension] = Value(Value::Object{});
        m_File->UseExtension(extension);
    }
    return Append(m_File->GetModel().materials, std::move(material));
}

int cSceneBuilder::AddMesh(const std::vector<cPrimitiveDesc>& primitives, const std::vector<std::string>& targetNames)
{
    tinygltf::Mesh mesh;
    for (const cPrimitiveDesc& primitive : primitives)
        mesh.primitives.push_back(MakePrimitive(*m_File, primitive));
    if (!targetNames.empty())
        mesh.extras =
            Value(Value::Object{{"targetNames", Value(Value::Array(targetNames.begin(), targetNames.end()))}});
    return Append(m_File->GetModel().meshes, std::move(mesh));
}

int cSceneBuilder::AddNode(const cNodeDesc& desc)
{
    tinygltf::Node node;
    node.name = desc.m_Name;
    node.mesh = desc.m_Mesh;
    node.skin = desc.m_Skin;
    node.translation = ToNumbers(GltfAxes::PointToGltf(desc.m_Position));
    node.rotation = ToNumbers(GltfAxes::RotationToGltf(desc.m_Rotation));
    node.scale = ToNumbers(GltfAxes::ConvertScale(desc.m_Scale));
    node.extras = MakeExtras(desc);
    if (desc.m_Light)
        AddLight(*m_File, *desc.m_Light, node);

    tinygltf::Model& model = m_File->GetModel();
    const bool isRoot = desc.m_Parent == NO_SCENE_PART;
    const mat4x4 local = Affine::Compose({desc.m_Position, desc.m_Rotation, {desc.m_Scale}});
    m_WorldTransforms.push_back(isRoot ? local : Concatenate(local, m_WorldTransforms.at(desc.m_Parent)));
    const int index = Append(model.nodes, std::move(node));
    (isRoot ? model.scenes.front().nodes : model.nodes[desc.m_Parent].children).push_back(index);
    return index;
}

int cSceneBuilder::AddSkin(const std::vector<int>& joints)
{
    std::vector<float> numbers;
    for (const int joint : joints)
    {
        const mat4x4 inverse = GltfAxes::MatrixToGltf(Affine::Inverse(m_WorldTransforms.at(joint)));
        for (const auto& row : inverse.m)
            numbers.insert(numbers.end(), std::begin(row), std::end(row));
    }

    tinygltf::Skin skin;
    skin.joints = joints;
    skin.inverseBindMatrices = m_File->AddAccessor(numbers, TINYGLTF_TYPE_MAT4);
    return Append(m_File->GetModel().skins, std::move(skin));
}

void cSceneBuilder::AddAnimation(const std::string& name, const std::vector<cMotionDesc>& motions)
{
    tinygltf::Animation& animation = m_File->GetModel().animations.emplace_back();
    animation.name = name;
    for (const cMotionDesc& motion : motions)
    {
        AddChannel(*m_File, animation, motion.m_Node, "translation", motion.m_Positions, GltfAxes::PointToGltf);
        AddChannel(*m_File, animation, motion.m_Node, "rotation", motion.m_Rotations, GltfAxes::RotationToGltf);
        AddChannel(*m_File, animation, motion.m_Node, "scale", motion.m_Scales, GltfAxes::ConvertScale);
    }
}

void cSceneBuilder::AddMeshLevels(int mesh, const std::vector<cMeshLevelDesc>& levels)
{
    std::vector<cLevel>& added = m_MeshLevels[mesh];
    for (const cMeshLevelDesc& level : levels)
        added.push_back({level.m_Threshold, AddMesh(level.m_Primitives)});
}

std::string cSceneBuilder::ToGlb() const
{
    return m_File->Serialize(true);
}

std::string cSceneBuilder::ToGltf() const
{
    return m_File->Serialize(false);
}

namespace
{
/// The parent's list of children, or the scene's list of roots.
std::vector<int>& GetSiblings(tinygltf::Model& model, int node)
{
    for (tinygltf::Node& parent : model.nodes)
        if (std::ranges::count(parent.children, node) > 0)
            return parent.children;
    return model.scenes.front().nodes;
}

/// Every level becomes an object of its own beside each object of the mesh, where it is written in the same space.
std::vector<cLevelledObject> AddLevelObjects(tinygltf::Model& model,
                                             const std::map<int, std::vector<cSceneBuilder::cLevel>>& meshLevels)
{
    std::vector<cLevelledObject> objects;
    const size_t nodeCount = model.nodes.size();
    for (size_t node = 0; node < nodeCount; ++node)
    {
        const auto levels = meshLevels.find(model.nodes[node].mesh);
        if (levels == meshLevels.end())
            continue;
        cLevelledObject& object = objects.emplace_back(cLevelledObject{model.nodes[node].name, {}});
        for (const cSceneBuilder::cLevel& level : levels->second)
        {
            tinygltf::Node stand = model.nodes[node];
            stand.name += " LEVEL " + std::to_string(object.m_Levels.size() + 1);
            stand.mesh = level.m_Mesh;
            stand.children.clear();
            object.m_Levels.push_back({level.m_Threshold, stand.name});
            model.nodes.push_back(std::move(stand));
            GetSiblings(model, static_cast<int>(node)).push_back(static_cast<int>(model.nodes.size() - 1));
        }
    }
    return objects;
}

std::vector<std::byte> ReadFile(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto span = AsBytes(bytes);
    return {span.begin(), span.end()};
}
} // namespace

void cSceneBuilder::Export(const std::string& modelFileName) const
{
    cGltfComposer file = *m_File;
    const std::vector<cLevelledObject> levelled = AddLevelObjects(file.GetModel(), m_MeshLevels);

    const cGltfImport import = ImportGltf(file.Serialize(true), "");
    std::ostringstream complaints;
    cConsoleHost host(complaints, false, 0);
    for (const std::string& warning : import.m_Warnings)
        host.ShowLogLine(warning);

    const bool exported = cBmodExport().DoExport(modelFileName.c_str(), import.m_Scene, host, false, 0) != 0;
    if (!exported || !complaints.view().empty())
        throw cException("Exporting " + modelFileName + " failed: " + complaints.str());

    if (levelled.empty())
        return;
    std::vector<std::byte> model = ReadFile(modelFileName);
    MergeMeshLevels(model, levelled);
    cFile::SaveWhole(modelFileName.c_str(), model);
}

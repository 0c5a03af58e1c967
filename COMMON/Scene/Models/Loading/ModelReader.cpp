#include "COMMON/Scene/Models/Loading/ModelReader.h"

#include "COMMON/Scene/Meshes/Base3dObject.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Models/Loading/MeshReader.h"
#include "COMMON/Scene/Models/Loading/TrackReader.h"
#include "COMMON/System/DataPlaceScope.h"

namespace
{
constexpr int MAX_DEPTH = 1024;
constexpr int MAX_NODE_INDEX = 0xFFFFF;

constexpr std::pair<uint32_t, eDefinitionKind> NODE_CHUNKS[] = {
    {ChunkTag("OBST"), eDefinitionKind::StaticObject},  {ChunkTag("OBDY"), eDefinitionKind::DynamicObject},
    {ChunkTag("OBMO"), eDefinitionKind::MorphedObject}, {ChunkTag("OBSK"), eDefinitionKind::SkinnedObject},
    {ChunkTag("DUMY"), eDefinitionKind::Dummy},         {ChunkTag("BONE"), eDefinitionKind::Bone}};

/// The characters, whose vertex buffers always ask for software processing.
constexpr std::string_view SoftwareVertexModels[] = {
    "MAN1",           "MAN2",       "MAN3",     "MAN4",     "MAN5",     "MAN6",
    "WOMAN1",         "WOMAN2",     "WOMAN3",   "WOMAN4",   "WOMAN5",   "WOMAN6",
    "QUELLAN1",       "QUELLAN2",   "QUELLAN3", "QUELLAN4", "QUELLAN5", "QUELLAN6",
    "MORVITH1",       "MORVITH2",   "MORVITH3", "MORVITH4", "MORVITH5", "MORVITH6",
    "TRADER1",        "TRADER2",    "TRADER3",  "TRADER4",  "TRADER5",  "HEROINE",
    "VAREKCOMMANDER", "PIRATEBOSS", "ALPHA7",   "BUTA",     "DR",       "NO3",
    "OREG",           "RHD",        "RHH",      "RHK"};

bool IsSoftwareVertexModel(const CString& upperFileName)
{
    const CString name = upperFileName.Mid(upperFileName.ReverseFind('/') + 1);
    return std::ranges::any_of(SoftwareVertexModels, [&](CString listed) { return listed + ".BMOD" == name; });
}

CString GetDirectory(const CString& fileName)
{
    const int separator = std::max(fileName.ReverseFind('/'), fileName.ReverseFind('\\'));
    return separator > 0 ? fileName.Left(separator + 1) : CString();
}

bool IsAnimated(const tRef<cBase3dNode>& node)
{
    return node->m_MoverPrototype || node->m_AnimatedBelow;
}
} // namespace

cModelReader::cModelReader(std::span<const std::byte> bytes, const CString& fileName, uint32_t usage, cBaseModel& model)
    : m_File(bytes, CString(fileName).MakeUpper()),
      m_FileName(fileName),
      m_Directory(GetDirectory(fileName)),
      m_Resources(m_File, m_Directory),
      m_Usage(IsSoftwareVertexModel(m_File.GetFileName()) ? usage | USAGE_SOFTWAREPROCESSING : usage),
      m_Model(model)
{
}

void cModelReader::ReadChunks()
{
    // The textures, flares and clouds that the model names are mended in it.
    const cDataPlaceScope place(m_FileName);
    m_File.WalkChunks(m_File.ReadFileHeader(), [&](const cChunk& chunk) { return ReadTopLevelChunk(chunk); });
    m_Model.ComputeBounds();

    // Flares have no bounds that they could be culled by.
    if (m_Model.GetNodes().IsEmpty() && m_Model.GetSpriteGroups().IsEmpty() && !m_Model.GetFlares().IsEmpty())
        m_Model.m_NoCull = true;
}

bool cModelReader::ReadTopLevelChunk(const cChunk& chunk)
{
    switch (chunk.m_Tag)
    {
    case ChunkTag("CLOU"):
        m_Resources.ReadCloud(m_Model);
        return true;
    case ChunkTag("MBOX"):
        m_Model.SetBounds(m_File.Read<box3>());
        return true;
    case ChunkTag("TEXT"):
        m_Resources.ReadTexture();
        return true;
    case ChunkTag("MATE"):
        m_Model.m_Materials.Add(m_Resources.ReadMaterial());
        return true;
    case ChunkTag("BLST"):
        ReadBoneList();
        return true;
    case ChunkTag("ASEL"):
        ReadAnimationSections();
        return true;
    default:
        return ReadElement(chunk, m_Model);
    }
}

/// Reads what may hang anywhere in the tree: a node, a light or a flare.
bool cModelReader::ReadElement(const cChunk& chunk, cBase3dNode& parent)
{
    const auto node = std::ranges::find(NODE_CHUNKS, chunk.m_Tag, [](const auto& row) { return row.first; });
    if (node != std::end(NODE_CHUNKS))
        ReadNode(node->second, parent, chunk.m_End);
    else if (chunk.m_Tag == ChunkTag("OMNI"))
        m_Resources.ReadPointLight(parent, chunk.m_End);
    else if (chunk.m_Tag == ChunkTag("FLAR"))
        m_Resources.ReadFlare(parent);
    else
        return false;
    return true;
}

void cModelReader::ReadNode(eDefinitionKind kind, cBase3dNode& parent, size_t end)
{
    const auto index = m_File.Read<int32_t>();
    m_File.Require(index >= cBase3dNode::NO_INDEX && index <= MAX_NODE_INDEX);
    const tRef<cBase3dNode> node = CreateBaseOfKind(m_File.ReadName(), kind);
    node->SetIndex(index);
    node->Attach(&parent);
    m_File.SkipStamps();
    ReadTransform(*node);

    m_File.Require(++m_Depth <= MAX_DEPTH);
    m_File.WalkChunks(end, [&](const cChunk& chunk) { return ReadNodeChunk(chunk, *node); });
    --m_Depth;

    if (cBase3dObject* mesh = KindCast<cBase3dObject>(node.Get()))
        cMeshReader(m_File, m_Usage, *mesh).Finish();
    PruneTracks(*node);
    node->m_AnimatedBelow = std::ranges::any_of(node->GetNodes(), IsAnimated);
}

bool cModelReader::ReadNodeChunk(const cChunk& chunk, cBase3dNode& node)
{
    cBase3dObject* mesh = KindCast<cBase3dObject>(&node);
    switch (chunk.m_Tag)
    {
    case ChunkTag("OBOX"):
        m_File.Require(mesh);
        mesh->SetBounds(m_File.Read<box3>());
        return true;
    case ChunkTag("MESH"):
    case ChunkTag("MMES"):
        m_File.Require(mesh);
        cMeshReader(m_File, m_Usage, *mesh).ReadMesh(chunk.m_End, chunk.m_Tag == ChunkTag("MMES"));
        return true;
    case ChunkTag("ASEC"):
        ReadAnimation(m_File, node, chunk.m_End);
        return true;
    default:
        return ReadElement(chunk, node);
    }
}

void cModelReader::ReadTransform(cBase3dNode& node)
{
    node.m_Position = m_File.Read<tVec3<float>>();
    node.m_Rotation = m_File.Read<quat>();
    if (node.m_Rotation == quat(0, 0, 0, 0))
        throw cException("quat(0,0,0,0) nem letezhet!" + m_Directory + m_File.GetFileName());

    node.m_Scale = m_File.Read<tVec3<float>>();
    m_File.ReadBytes(SCALE_AXES_SIZE);
    if (m_File.HasVersion(cChunkReader::VERSION_WITH_VISIBILITY))
        node.m_Hidden = m_File.ReadDword() == 0;
}

void cModelReader::ReadBoneList()
{
    cBaseDynamicModel* model = KindCast<cBaseDynamicModel>(&m_Model);
    for (uint32_t left = m_File.ReadDword(); left > 0; --left)
    {
        const cBoneMatrix bone{m_File.ReadDword(), m_File.Read<mat4x4>()};
        if (model)
            model->m_BoneMatrices.Add(bone);
    }
}

void cModelReader::ReadAnimationSections()
{
    for (uint32_t left = m_File.ReadDword(); left > 0; --left)
    {
        m_File.SkipDwords(1);
        m_Model.AddAnimationSection({m_File.ReadFloat(), m_File.ReadName()});
    }
}

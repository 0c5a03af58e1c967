#include "tools/Lathewise/SceneBuilder/MeshLevels.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Box3.h"
#include "tools/Lathewise/Exporter/Writer/ChunkWriter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <span>

namespace
{
constexpr uint32_t WRITTEN_VERSION = 0x1000D;
constexpr size_t NODE_STAMP_SIZE = 8, NODE_TRANSFORM_SIZE = 60;
constexpr size_t MOST_VERTICES = 65536;

constexpr std::array NODE_TAGS = {"OBST", "OBDY", "OBMO", "OBSK", "DUMY", "BONE"};

/// A chunk as fields, then the chunks within it. A chunk whose inside is not looked at keeps it all as fields.
struct cChunk
{
    std::string m_Tag;
    std::vector<std::byte> m_Fields;
    std::vector<cChunk> m_Children;
};

bool IsNode(const std::string& tag)
{
    return std::ranges::find(NODE_TAGS, tag) != NODE_TAGS.end();
}

/// How many bytes of fields come before the chunks within, or none for a chunk that holds none that matter here.
std::optional<size_t> GetFieldsSize(const std::string& tag, cByteReader fields)
{
    if (tag == "OMOD" || tag == "FACE")
        return 4;
    if (tag == "LODP")
        return 8;
    if (tag == "MESH")
        return 12;
    if (!IsNode(tag))
        return std::nullopt;
    fields.Skip(4);
    const uint32_t nameLength = fields.ReadCount(1);
    return 8 + nameLength + NODE_STAMP_SIZE + NODE_TRANSFORM_SIZE;
}

std::vector<cChunk> ReadChunks(cByteReader& in)
{
    std::vector<cChunk> chunks;
    while (!in.IsAtEnd())
    {
        cChunk& chunk = chunks.emplace_back();
        const auto tag = in.ReadBytes(4);
        chunk.m_Tag.assign(reinterpret_cast<const char*>(tag.data()), tag.size());
        const auto size = in.Read<uint32_t>();
        if (size < 8)
            in.Fail("a chunk is smaller than its header");
        cByteReader body = in.ReadBlock(size - 8);
        const size_t fieldsSize = GetFieldsSize(chunk.m_Tag, body).value_or(body.GetSize());
        const auto fields = body.ReadBytes(fieldsSize);
        chunk.m_Fields.assign(fields.begin(), fields.end());
        if (!body.IsAtEnd())
            chunk.m_Children = ReadChunks(body);
    }
    return chunks;
}

void WriteChunks(cChunkWriter& out, const std::vector<cChunk>& chunks)
{
    for (const cChunk& chunk : chunks)
    {
        out.WriteChunk(chunk.m_Tag, [&] {
            out.WriteBytes(chunk.m_Fields);
            WriteChunks(out, chunk.m_Children);
        });
    }
}

template <PlainValue T> T Get(const cChunk& chunk, size_t position)
{
    cByteReader fields(chunk.m_Fields, chunk.m_Tag.c_str());
    fields.Seek(position);
    return fields.Read<T>();
}

template <PlainValue T> void Set(cChunk& chunk, size_t position, T value)
{
    if (position + sizeof(T) > chunk.m_Fields.size())
        throw cException("The chunk " + chunk.m_Tag + " is too short");
    std::memcpy(&chunk.m_Fields[position], &value, sizeof(T));
}

template <PlainValue T> void Add(cChunk& chunk, size_t position, T value)
{
    Set<T>(chunk, position, static_cast<T>(Get<T>(chunk, position) + value));
}

std::string GetNodeName(const cChunk& node)
{
    const auto length = Get<uint32_t>(node, 4);
    return {reinterpret_cast<const char*>(&node.m_Fields[8]), length};
}

cChunk* FindNode(std::vector<cChunk>& chunks, const std::string& name)
{
    for (cChunk& chunk : chunks)
    {
        if (!IsNode(chunk.m_Tag))
            continue;
        if (GetNodeName(chunk) == name)
            return &chunk;
        if (cChunk* below = FindNode(chunk.m_Children, name))
            return below;
    }
    return nullptr;
}

cChunk& FindChild(cChunk& parent, const std::string& tag, const std::string& objectName)
{
    const auto found = std::ranges::find(parent.m_Children, tag, &cChunk::m_Tag);
    if (found == parent.m_Children.end())
        throw cException("The object " + objectName + " has no " + tag);
    return *found;
}

/// The vertex layouts of plain meshes: a position, a normal, a colour and texture coordinate pairs.
size_t GetVertexSize(uint32_t format, const std::string& objectName)
{
    constexpr uint32_t POSITION = 0x002, NORMAL = 0x010, DIFFUSE = 0x040, TEXTURE_SETS = 0xF00;
    if ((format & ~(POSITION | NORMAL | DIFFUSE | TEXTURE_SETS)) != 0 || (format & POSITION) == 0)
        throw cException("The vertex layout of " + objectName + " cannot have levels of detail");
    return 12 + ((format & NORMAL) ? 12 : 0) + ((format & DIFFUSE) ? 4 : 0) + ((format & TEXTURE_SETS) >> 8) * 8;
}

/// The parts of one mesh chunk, read and put back whole.
struct cMeshParts
{
    static constexpr size_t VERTEX_FIELDS = 12, INDEX_FIELDS = 4;

    cMeshParts(cChunk& node, const std::string& objectName)
        : m_Name(objectName),
          m_Mesh(FindChild(node, "MESH", objectName)),
          m_Vertices(FindChild(m_Mesh, "VERT", objectName)),
          m_Indices(FindChild(m_Mesh, "ISTR", objectName)),
          m_Faces(FindChild(m_Mesh, "FACE", objectName)),
          m_Format(Get<uint32_t>(m_Vertices, 4)),
          m_VertexSize(GetVertexSize(m_Format, objectName))
    {
        if (m_Faces.m_Children.size() != 1)
            throw cException("The object " + objectName + " was written with levels of its own");
    }

    uint32_t GetVertexCount() const { return Get<uint32_t>(m_Vertices, 0); }
    uint32_t GetIndexCount() const { return Get<uint32_t>(m_Indices, 0); }

    std::span<const std::byte> GetVertexBytes() const
    {
        return std::span(m_Vertices.m_Fields).subspan(VERTEX_FIELDS, GetVertexCount() * m_VertexSize);
    }

    box3 GetBox() const
    {
        box3 box = box3::Empty();
        const std::span<const std::byte> bytes = GetVertexBytes();
        for (size_t at = 0; at < bytes.size(); at += m_VertexSize)
        {
            tVec3<float> position;
            std::memcpy(&position, &bytes[at], sizeof(position));
            box.Include(position);
        }
        return box;
    }

    std::string m_Name;
    cChunk& m_Mesh;
    cChunk& m_Vertices;
    cChunk& m_Indices;
    cChunk& m_Faces;
    uint32_t m_Format;
    size_t m_VertexSize;
};

void AppendLevel(cMeshParts& finest, const cMeshParts& coarser, float threshold, const box3& bounds)
{
    if (coarser.m_Format != finest.m_Format)
        throw cException("The level " + coarser.m_Name + " has another vertex layout than " + finest.m_Name);
    const box3 box = coarser.GetBox();
    if (!bounds.Contains(box.min) || !bounds.Contains(box.max))
        throw cException("The level " + coarser.m_Name + " reaches out of the box of " + finest.m_Name);

    const uint32_t firstVertex = finest.GetVertexCount(), firstIndex = finest.GetIndexCount();
    if (firstVertex + coarser.GetVertexCount() > MOST_VERTICES)
        throw cException("The levels of " + finest.m_Name + " have more than 65536 vertices");

    const std::span<const std::byte> vertices = coarser.GetVertexBytes();
    auto& vertexFields = finest.m_Vertices.m_Fields;
    vertexFields.insert(vertexFields.begin() +
                            static_cast<ptrdiff_t>(finest.GetVertexBytes().size() + cMeshParts::VERTEX_FIELDS),
                        vertices.begin(), vertices.end());
    Add<uint32_t>(finest.m_Vertices, 0, coarser.GetVertexCount());

    cByteReader indices(std::span(coarser.m_Indices.m_Fields).subspan(cMeshParts::INDEX_FIELDS), coarser.m_Name);
    cByteWriter shifted;
    while (!indices.IsAtEnd())
        shifted.Write(static_cast<uint16_t>(indices.Read<uint16_t>() + firstVertex));
    finest.m_Indices.m_Fields.insert(finest.m_Indices.m_Fields.end(), shifted.GetBytes().begin(),
                                     shifted.GetBytes().end());
    Add<uint32_t>(finest.m_Indices, 0, coarser.GetIndexCount());

    cChunk level = coarser.m_Faces.m_Children.front();
    Set<float>(level, 0, threshold);
    for (cChunk& section : level.m_Children)
    {
        // Material, strip flag, first vertex, vertex end, index count, a constant, first index, index end.
        Add<uint32_t>(section, 2, firstVertex);
        Add<uint32_t>(section, 6, firstVertex);
        Add<uint32_t>(section, 18, firstIndex);
        Add<uint32_t>(section, 22, firstIndex);
    }
    finest.m_Faces.m_Children.push_back(std::move(level));
    Add<uint32_t>(finest.m_Faces, 0, 1);

    // The counts of faces, of the source's vertices and of the vertices written.
    for (const size_t count : {0, 4, 8})
        Add<uint32_t>(finest.m_Mesh, count, Get<uint32_t>(coarser.m_Mesh, count));
}

void RemoveNodes(std::vector<cChunk>& chunks, const std::set<std::string>& names)
{
    std::erase_if(chunks,
                  [&](const cChunk& chunk) { return IsNode(chunk.m_Tag) && names.contains(GetNodeName(chunk)); });
    for (cChunk& chunk : chunks)
        RemoveNodes(chunk.m_Children, names);
}

void MergeObject(std::vector<cChunk>& nodes, const cLevelledObject& object)
{
    cChunk* node = FindNode(nodes, object.m_Name);
    if (!node || (node->m_Tag != "OBST" && node->m_Tag != "OBDY"))
        throw cException("The model has no plain mesh object " + object.m_Name);
    cMeshParts finest(*node, object.m_Name);
    const box3 bounds = finest.GetBox();

    float threshold = 0;
    for (const cLevelledObject::cLevel& level : object.m_Levels)
    {
        if (!(level.m_Threshold > threshold))
            throw cException("The thresholds of the levels of " + object.m_Name + " do not rise");
        threshold = level.m_Threshold;
        cChunk* source = FindNode(nodes, level.m_Source);
        if (!source)
            throw cException("The model has no object " + level.m_Source);
        AppendLevel(finest, cMeshParts(*source, level.m_Source), threshold, bounds);
    }
}
} // namespace

void MergeMeshLevels(std::vector<std::byte>& model, const std::vector<cLevelledObject>& objects)
{
    cByteReader in(model, "model");
    std::vector<cChunk> chunks = ReadChunks(in);
    if (chunks.empty() || chunks.front().m_Tag != "OMOD" || Get<uint32_t>(chunks.front(), 0) != WRITTEN_VERSION)
        throw cException("This is not a model file of the exporter");

    std::vector<cChunk>& nodes = chunks.front().m_Children;
    std::set<std::string> sources;
    for (const cLevelledObject& object : objects)
    {
        MergeObject(nodes, object);
        for (const cLevelledObject::cLevel& level : object.m_Levels)
            sources.insert(level.m_Source);
    }
    RemoveNodes(nodes, sources);

    cChunkWriter out;
    WriteChunks(out, chunks);
    model = out.TakeBytes();
}

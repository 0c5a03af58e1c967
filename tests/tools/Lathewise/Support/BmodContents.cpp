#include "tests/tools/Lathewise/Support/BmodContents.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "tests/Support/Sandbox.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace Bmod
{
namespace
{
constexpr size_t WORD = sizeof(uint32_t);
constexpr uint32_t TANGENT_FORMAT = 0x540402;

uint32_t ReadWord(cByteReader& in)
{
    return in.Read<uint32_t>();
}

std::string ReadText(cByteReader& in, size_t length)
{
    const std::vector<char> letters = in.ReadArray<char>(length);
    return {letters.begin(), letters.end()};
}

std::string ReadString(cByteReader& in)
{
    return ReadText(in, ReadWord(in));
}

void ForEachChunk(cByteReader& in, const std::function<void(const std::string&, cByteReader&)>& read)
{
    while (!in.IsAtEnd())
    {
        const std::string tag = ReadText(in, WORD);
        cByteReader body = in.ReadBlock(ReadWord(in) - 2 * WORD);
        read(tag, body);
        if (!body.IsAtEnd())
            body.Fail("bytes are left over in " + tag);
    }
}

cVertex ReadVertex(cByteReader& in, uint32_t format)
{
    cVertex vertex{in.Read<Vector>()};
    if (format == TANGENT_FORMAT)
    {
        vertex.m_Coords = in.ReadArray<tVec2<float>>(1);
        for (Vector* axis : {&vertex.m_S, &vertex.m_T, &vertex.m_Normal})
            in.Read(*axis);
        return vertex;
    }
    if (format & 0x1000)
    {
        vertex.m_Weights = in.ReadArray<float>(((format & 0xE) - 6) / 2);
        in.Read(vertex.m_Bones);
    }
    in.Read(vertex.m_Normal);
    if (format & 0x40)
        in.Read(vertex.m_Colour);
    vertex.m_Coords = in.ReadArray<tVec2<float>>(format >> 8 & 0xF);
    return vertex;
}

void ReadVertices(cByteReader& in, cShape& shape)
{
    shape.m_Vertices.resize(ReadWord(in));
    in.Read(shape.m_Format);
    in.Skip(WORD);
    for (cVertex& vertex : shape.m_Vertices)
        vertex = ReadVertex(in, shape.m_Format);
    shape.m_TextureScales = in.ReadArray<float>(ReadWord(in));
}

cLevel ReadLevel(cByteReader& in, const std::vector<uint16_t>& indices)
{
    cLevel level{in.Read<float>()};
    const uint32_t sectionCount = ReadWord(in);
    ForEachChunk(in, [&](const std::string&, cByteReader& body) {
        const int material = body.Read<uint16_t>(); // With the strip flag, which must be 0.
        const auto [firstVertex, endVertex, count, constant, first, end] = body.Read<std::array<uint32_t, 6>>();
        if (constant != 101 || first + count != end || end > indices.size())
            body.Fail("bad face section");
        level.m_Sections.push_back(
            {material, firstVertex, endVertex, {indices.begin() + first, indices.begin() + end}});
    });
    if (sectionCount != level.m_Sections.size())
        in.Fail("bad section count");
    return level;
}

cShape ReadShape(cByteReader& in, bool isMorphChannel)
{
    cShape shape;
    in.Skip((isMorphChannel ? 5 : 3) * WORD);
    if (isMorphChannel)
        shape.m_Name = ReadString(in);

    std::vector<uint16_t> indices;
    ForEachChunk(in, [&](const std::string& tag, cByteReader& body) {
        if (tag == "VERT")
            return ReadVertices(body, shape);
        const uint32_t count = ReadWord(body);
        if (tag == "ISTR")
            indices = body.ReadArray<uint16_t>(count);
        else
            ForEachChunk(body, [&](const std::string&, cByteReader& level) {
                shape.m_Levels.push_back(ReadLevel(level, indices));
            });
    });
    return shape;
}

std::map<std::string, std::vector<Key>> ReadTracks(cByteReader& in)
{
    const std::map<std::string, size_t> keyWords = {{"TRPS", 9}, {"TRRO", 10}, {"TRSC", 13}, {"TRCL", 9}, {"TRVS", 1}};
    std::map<std::string, std::vector<Key>> tracks;
    in.Skip(WORD);
    ForEachChunk(in, [&](const std::string& tag, cByteReader& body) {
        tracks[tag].resize(ReadWord(body));
        for (Key& key : tracks[tag])
        {
            key = body.ReadArray<float>(keyWords.at(tag));
            if (tag == "TRVS")
                key.push_back(static_cast<float>(ReadWord(body)));
        }
    });
    return tracks;
}

void ReadNodeFields(cByteReader& in, cNode& node)
{
    node.m_Index = in.Read<int32_t>();
    if (node.m_Tag != "FLAR")
    {
        node.m_Name = ReadString(in);
        in.Skip(2 * WORD);
    }
    in.Read(node.m_Position);
    if (node.m_Tag != "FLAR" && node.m_Tag != "OMNI")
    {
        in.Read(node.m_Rotation);
        in.Read(node.m_Scale);
        in.Skip(sizeof(quat));
    }
    node.m_Visible = ReadWord(in) != 0;
    if (node.m_Tag == "OMNI")
        node.m_LightOrFlare = in.ReadArray<float>(9);
    if (node.m_Tag == "FLAR")
    {
        node.m_LightOrFlare = in.ReadArray<float>(1);
        in.Read(node.m_FlareColour);
        node.m_Name = ReadString(in);
    }
}

void ReadNode(cByteReader& in, const std::string& nodeTag, const std::string& parent, std::vector<cNode>& nodes)
{
    cNode node{.m_Tag = nodeTag, .m_Parent = parent};
    ReadNodeFields(in, node);
    const size_t place = nodes.size();
    nodes.emplace_back();
    ForEachChunk(in, [&](const std::string& tag, cByteReader& body) {
        if (tag == "ASEC")
            node.m_Tracks.push_back(ReadTracks(body));
        else if (tag == "MESH" || tag == "MMES")
            node.m_Shapes.push_back(ReadShape(body, tag == "MMES"));
        else if (tag == "OBOX")
            body.Read(node.m_Box);
        else
            ReadNode(body, tag, node.m_Name, nodes);
    });
    nodes[place] = std::move(node);
}

cMaterial ReadMaterial(cByteReader& in)
{
    in.Skip(WORD);
    return {ReadString(in), in.ReadArray<std::array<uint32_t, 5>>(ReadWord(in)), in.Read<std::array<uint32_t, 7>>(),
            in.Read<std::array<tVec4, 4>>(), in.Read<float>()};
}

void ReadSegments(cByteReader& in, cContents& contents)
{
    contents.m_Segments.resize(ReadWord(in));
    for (auto& [name, length] : contents.m_Segments)
    {
        in.Skip(WORD);
        in.Read(length);
        name = ReadString(in);
    }
}

void ReadModelChunk(const std::string& tag, cByteReader& in, cContents& contents)
{
    if (tag == "CLOU")
    {
        const uint32_t count = ReadWord(in);
        contents.m_Clouds.push_back({ReadString(in), ReadString(in), in.ReadArray<cSprite>(count)});
    }
    else if (tag == "TEXT")
    {
        in.Skip(WORD);
        contents.m_Textures.push_back(ReadString(in));
    }
    else if (tag == "MBOX")
        in.Read(contents.m_Box);
    else if (tag == "MATE")
        contents.m_Materials.push_back(ReadMaterial(in));
    else if (tag == "BLST")
        contents.m_Bones = in.ReadArray<cBone>(ReadWord(in));
    else if (tag == "ASEL")
        ReadSegments(in, contents);
    else
        ReadNode(in, tag, "", contents.m_Nodes);
}
} // namespace

std::vector<uint16_t> cLevel::GetIndices() const
{
    std::vector<uint16_t> indices;
    for (const cSection& section : m_Sections)
        indices.insert(indices.end(), section.m_Indices.begin(), section.m_Indices.end());
    return indices;
}

const cNode& cContents::GetNode(std::string_view name) const
{
    const auto node = std::ranges::find(m_Nodes, name, &cNode::m_Name);
    if (node == m_Nodes.end())
        throw std::runtime_error("no node " + std::string(name) + " in " + Outline());
    return *node;
}

std::string cContents::Outline() const
{
    std::string outline;
    for (const cNode& node : m_Nodes)
        outline += (outline.empty() ? "" : " ") + node.m_Tag + ':' +
                   (node.m_Parent.empty() ? "" : node.m_Parent + '/') + node.m_Name;
    return outline;
}

cContents Read(const std::string& fileName)
{
    const std::string bytes = Testing::ReadFile(fileName);
    cByteReader in(bytes, fileName);
    cContents contents;
    ForEachChunk(in, [&](const std::string& tag, cByteReader& body) {
        if (tag == "TIME")
            return body.Skip(24);
        if (tag != "OMOD" || ReadWord(body) != 0x1000D)
            body.Fail("not a model");
        ForEachChunk(body,
                     [&](const std::string& inner, cByteReader& chunk) { ReadModelChunk(inner, chunk, contents); });
    });
    return contents;
}
} // namespace Bmod

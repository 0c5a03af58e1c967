#include "tools/Lathewise/SceneBuilder/GltfComposer.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace
{
std::string EncodeUri(const std::string& fileName)
{
    std::string uri;
    for (const char letter : fileName)
        uri += letter == '%' ? "%25" : letter == ' ' ? "%20" : std::string(1, letter);
    return uri;
}
} // namespace

cGltfComposer::cGltfComposer()
{
    m_Model.asset.generator = "Lathewise";
    m_Model.scenes.emplace_back();
    m_Model.defaultScene = 0;
}

template <typename T> int cGltfComposer::Store(std::span<const T> numbers, int type, int componentType)
{
    m_Model.buffers.resize(1);
    std::vector<unsigned char>& data = m_Model.buffers.front().data;
    tinygltf::BufferView& view = m_Model.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = numbers.size_bytes();
    for (const std::byte byte : std::as_bytes(numbers))
        data.push_back(std::to_integer<unsigned char>(byte));

    const auto width = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
    tinygltf::Accessor& accessor = m_Model.accessors.emplace_back();
    accessor.bufferView = static_cast<int>(m_Model.bufferViews.size() - 1);
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = numbers.size() / width;
    accessor.minValues.assign(width, std::numeric_limits<float>::max());
    accessor.maxValues.assign(width, std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        accessor.minValues[i % width] = std::min<double>(accessor.minValues[i % width], numbers[i]);
        accessor.maxValues[i % width] = std::max<double>(accessor.maxValues[i % width], numbers[i]);
    }
    return static_cast<int>(m_Model.accessors.size() - 1);
}

int cGltfComposer::AddAccessor(std::span<const float> numbers, int type)
{
    return Store(numbers, type, TINYGLTF_COMPONENT_TYPE_FLOAT);
}

int cGltfComposer::AddAccessor(std::span<const uint16_t> numbers, int type)
{
    return Store(numbers, type, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
}

int cGltfComposer::AddAccessor(std::span<const uint32_t> numbers, int type)
{
    return Store(numbers, type, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
}

int cGltfComposer::FindOrAddTexture(const std::string& fileName)
{
    const std::string uri = EncodeUri(fileName);
    const auto index =
        static_cast<int>(std::ranges::find(m_Model.images, uri, &tinygltf::Image::uri) - m_Model.images.begin());
    if (index == std::ssize(m_Model.images))
    {
        m_Model.images.emplace_back().uri = uri;
        m_Model.textures.emplace_back().source = index;
    }
    return index;
}

void cGltfComposer::UseExtension(const std::string& name)
{
    if (std::ranges::find(m_Model.extensionsUsed, name) == m_Model.extensionsUsed.end())
        m_Model.extensionsUsed.push_back(name);
}

std::string cGltfComposer::Serialize(bool binary) const
{
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(nullptr, nullptr);
    writer.WriteGltfSceneToStream(&m_Model, out, false, binary);
    return std::move(out).str();
}

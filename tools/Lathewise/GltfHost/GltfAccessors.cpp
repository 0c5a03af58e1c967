#include "tools/Lathewise/GltfHost/GltfAccessors.h"

#include "COMMON/Datatypes/ByteReader.h"

#include <algorithm>
#include <limits>

namespace
{
/// An accessor without a buffer can claim any size, and one buffer can be read over and over.
constexpr size_t MOST_NUMBERS = size_t{1} << 26;
constexpr size_t MOST_ELEMENTS = size_t{1} << 22;

struct cComponentType
{
    int m_Code;
    size_t m_Size;
    double (*m_Read)(cByteReader& bytes, bool normalized);
};

template <typename T> double ReadComponent(cByteReader& bytes, bool normalized)
{
    const auto value = bytes.Read<T>();
    if constexpr (std::is_floating_point_v<T>)
        return Gltf::ToFloat(value, "an accessor");
    else
        return normalized ? std::max(value / double{std::numeric_limits<T>::max()}, -1.0) : value;
}

template <typename T> constexpr cComponentType Describe(int code)
{
    return {code, sizeof(T), ReadComponent<T>};
}

constexpr cComponentType COMPONENT_TYPES[] = {
    Describe<int8_t>(TINYGLTF_COMPONENT_TYPE_BYTE),
    Describe<uint8_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE),
    Describe<int16_t>(TINYGLTF_COMPONENT_TYPE_SHORT),
    Describe<uint16_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT),
    Describe<uint32_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT),
    Describe<float>(TINYGLTF_COMPONENT_TYPE_FLOAT),
};

const cComponentType& FindComponentType(int code)
{
    const auto type = std::ranges::find(COMPONENT_TYPES, code, &cComponentType::m_Code);
    if (type == std::end(COMPONENT_TYPES))
        Gltf::Refuse("an accessor has the unknown component type " + std::to_string(code));
    return *type;
}

bool Fits(size_t offset, size_t length, size_t size)
{
    return offset <= size && length <= size - offset;
}
} // namespace

cGltfArray cGltfAccessors::Read(int index, std::initializer_list<size_t> widths)
{
    const tinygltf::Accessor& accessor = Gltf::At(m_Model.accessors, index, "accessor");
    const auto width = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)));
    if (std::ranges::find(widths, width) == widths.end())
        Gltf::Refuse("accessor " + std::to_string(index) + " has the wrong type for its use");
    if (accessor.count > MOST_ELEMENTS || (m_NumbersRead += accessor.count * width) > MOST_NUMBERS)
        Gltf::Refuse("the scene holds too much data");

    cGltfArray array{width};
    if (accessor.bufferView == -1)
        array.m_Numbers.resize(accessor.count * width);
    else
        array.m_Numbers = Decode({accessor.bufferView, accessor.byteOffset, accessor.componentType, accessor.normalized,
                                  accessor.count, width});
    if (accessor.sparse.isSparse)
        ApplySparse(accessor, array);
    return array;
}

std::vector<double> cGltfAccessors::Decode(const cLayout& layout) const
{
    const tinygltf::BufferView& view = Gltf::At(m_Model.bufferViews, layout.m_BufferView, "buffer view");
    cByteReader bytes(std::as_bytes(GetBytes(view)), "a buffer view");
    const cComponentType& type = FindComponentType(layout.m_ComponentType);
    const size_t elementSize = type.m_Size * layout.m_Width;
    const size_t stride = view.byteStride == 0 ? elementSize : view.byteStride;
    if (layout.m_Count > 0 && !Fits(layout.m_Offset, (layout.m_Count - 1) * stride + elementSize, bytes.GetSize()))
        Gltf::Refuse("an accessor reaches beyond its buffer view");

    std::vector<double> numbers;
    numbers.reserve(layout.m_Count * layout.m_Width);
    for (size_t element = 0; element < layout.m_Count; ++element)
    {
        bytes.Seek(layout.m_Offset + element * stride);
        for (size_t component = 0; component < layout.m_Width; ++component)
            numbers.push_back(type.m_Read(bytes, layout.m_Normalized));
    }
    return numbers;
}

std::span<const unsigned char> cGltfAccessors::GetBytes(const tinygltf::BufferView& view) const
{
    const std::vector<unsigned char>& data = Gltf::At(m_Model.buffers, view.buffer, "buffer").data;
    if (!Fits(view.byteOffset, view.byteLength, data.size()) || view.byteStride > data.size())
        Gltf::Refuse("a buffer view reaches beyond its buffer");
    return std::span(data).subspan(view.byteOffset, view.byteLength);
}

void cGltfAccessors::ApplySparse(const tinygltf::Accessor& accessor, cGltfArray& array) const
{
    const auto& sparse = accessor.sparse;
    const auto count = static_cast<size_t>(sparse.count);
    if (count > accessor.count)
        Gltf::Refuse("a sparse accessor replaces more elements than it has");

    const std::vector<double> places =
        Decode({sparse.indices.bufferView, static_cast<size_t>(sparse.indices.byteOffset), sparse.indices.componentType,
                false, count, 1});
    const cGltfArray values{array.m_Width,
                            Decode({sparse.values.bufferView, static_cast<size_t>(sparse.values.byteOffset),
                                    accessor.componentType, accessor.normalized, count, array.m_Width})};
    for (size_t i = 0; i < count; ++i)
    {
        Gltf::CheckIndex(places[i], accessor.count, "sparse element");
        std::ranges::copy(values.Get(i), &array.m_Numbers[static_cast<size_t>(places[i]) * array.m_Width]);
    }
}

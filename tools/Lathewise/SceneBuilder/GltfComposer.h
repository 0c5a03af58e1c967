#pragma once

#include <tiny_gltf.h>

#include <span>

/// A glTF file in the making, with one scene and one buffer.
class cGltfComposer
{
public:
    cGltfComposer();

    tinygltf::Model& GetModel() { return m_Model; }

    /// Each stores the numbers in the buffer and returns their accessor. `type` is that of an element.
    int AddAccessor(std::span<const float> numbers, int type);
    int AddAccessor(std::span<const uint16_t> numbers, int type);
    int AddAccessor(std::span<const uint32_t> numbers, int type);

    int FindOrAddTexture(const std::string& fileName);
    void UseExtension(const std::string& name);

    std::string Serialize(bool binary) const;

private:
    template <typename T> int Store(std::span<const T> numbers, int type, int componentType);

    tinygltf::Model m_Model;
};

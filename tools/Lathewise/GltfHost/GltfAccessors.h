#pragma once

#include "tools/Lathewise/GltfHost/GltfValues.h"

#include <tiny_gltf.h>

/// The elements of an accessor, as finite numbers in the file's own axes.
struct cGltfArray
{
    size_t m_Width = 1; ///< Numbers in an element.
    std::vector<double> m_Numbers;

    size_t GetCount() const { return m_Numbers.size() / m_Width; }
    std::span<const double> Get(size_t element) const
    {
        return std::span(m_Numbers).subspan(element * m_Width, m_Width);
    }

    /// Of an element of up to four numbers; the missing ones are 0.
    tVec4 GetVector(size_t element) const { return Gltf::ToVector(Get(element), m_Width, {}, "an accessor"); }
};

/// Decodes a file's accessors, sparse ones too, and refuses any that reaches outside its buffer.
class cGltfAccessors
{
public:
    explicit cGltfAccessors(const tinygltf::Model& model) : m_Model(model) {}

    /// `widths` are the sizes of element that the caller can use.
    cGltfArray Read(int index, std::initializer_list<size_t> widths);

private:
    struct cLayout
    {
        int m_BufferView;
        size_t m_Offset;
        int m_ComponentType;
        bool m_Normalized;
        size_t m_Count;
        size_t m_Width;
    };

    std::vector<double> Decode(const cLayout& layout) const;
    std::span<const unsigned char> GetBytes(const tinygltf::BufferView& view) const;
    void ApplySparse(const tinygltf::Accessor& accessor, cGltfArray& array) const;

    const tinygltf::Model& m_Model;
    size_t m_NumbersRead = 0;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// A block of bytes with a type: a section of a saved image, a whole image, or the state that the desync check
/// sends. It owns its bytes.
class cGameSection
{
public:
    cGameSection() = default;
    cGameSection(uint32_t type, std::vector<std::byte> data) : m_Type(type), m_Data(std::move(data)) {}
    cGameSection(uint32_t type, std::span<const std::byte> data) : m_Type(type), m_Data(data.begin(), data.end()) {}

    uint32_t GetType() const { return m_Type; }
    size_t GetSize() const { return m_Data.size(); }
    std::span<const std::byte> GetData() const { return m_Data; }

    void FreeData() { m_Data = {}; }

private:
    uint32_t m_Type = 0;
    std::vector<std::byte> m_Data;
};

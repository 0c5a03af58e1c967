#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// Packs up to four characters, the first into the lowest byte.
constexpr uint32_t MakeKeyTag(std::string_view name)
{
    uint32_t tag = 0;
    for (size_t index = 0; index < name.size() && index < sizeof(tag); ++index)
        tag |= uint32_t{static_cast<uint8_t>(name[index])} << (8 * index);
    return tag;
}

constexpr uint32_t KEY_TAG_RGB = MakeKeyTag("RGB");
constexpr uint32_t KEY_TAG_FRGB = MakeKeyTag("FRGB");
constexpr uint32_t KEY_TAG_FRGBA = MakeKeyTag("RGBA"); ///< Its own name, "FRGBA", would give the tag above.
constexpr uint32_t KEY_TAG_FLOAT = MakeKeyTag("FLOAT");
constexpr uint32_t KEY_TAG_ARRAY = MakeKeyTag("ARRAY");
constexpr uint32_t KEY_TAG_INT = MakeKeyTag("INT");
constexpr uint32_t KEY_TAG_BOOL = MakeKeyTag("BOOL");
constexpr uint32_t KEY_TAG_VEC3 = MakeKeyTag("VEC3");
constexpr uint32_t KEY_TAG_VEC4 = MakeKeyTag("VEC4");

/// What a component keeps of a number that it is given.
enum class eKeyStorage
{
    Real,
    Integer, ///< The whole part.
    Byte,    ///< The low eight bits of the whole part.
    Flag     ///< 1 for anything but zero.
};

/// One kind of value that keys can hold, and how the editor shows it.
struct cKeyFrameType
{
    static constexpr int ANY_COUNT = -1;

    uint32_t m_nTag;
    int m_nValueCount; ///< ANY_COUNT where each track chooses.
    eKeyStorage m_Storage;
    std::string_view m_Format;
    bool m_IsColored;                        ///< Otherwise all its curves are black.
    std::array<std::string_view, 4> m_Names; ///< A single one names every component.
};

/// Null if no type has the tag.
const cKeyFrameType* FindKeyFrameType(uint32_t tag);

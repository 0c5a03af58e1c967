#include "tools/Quillmere/Tracks/KeyFrameType.h"

#include <algorithm>

namespace
{
constexpr cKeyFrameType TYPES[] = {
    {KEY_TAG_RGB, 4, eKeyStorage::Byte, "%3.f", true, {"R", "G", "B", "A"}},
    {KEY_TAG_FRGB, 3, eKeyStorage::Real, "%3.f", true, {"R", "G", "B"}},
    {KEY_TAG_FRGBA, 4, eKeyStorage::Real, "%3.f", true, {"R", "G", "B", "A"}},
    {KEY_TAG_FLOAT, 1, eKeyStorage::Real, "%.3f", false, {"Float"}},
    {KEY_TAG_ARRAY, cKeyFrameType::ANY_COUNT, eKeyStorage::Real, "%.3f", true, {"Float Array"}},
    {KEY_TAG_INT, 1, eKeyStorage::Integer, "%5.f", false, {"Int"}},
    {KEY_TAG_BOOL, 1, eKeyStorage::Flag, "%.3f", false, {"Bool"}},
    {KEY_TAG_VEC3, 3, eKeyStorage::Real, "%.3f", false, {"X", "Y", "Z"}},
    {KEY_TAG_VEC4, 4, eKeyStorage::Real, "%.3f", false, {"X", "Y", "Z", "W"}},
};
} // namespace

const cKeyFrameType* FindKeyFrameType(uint32_t tag)
{
    const auto found = std::ranges::find(TYPES, tag, &cKeyFrameType::m_nTag);
    return found == std::end(TYPES) ? nullptr : found;
}

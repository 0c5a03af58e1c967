#pragma once

#include "tools/Lathewise/HostApi/HostModifier.h"

#include <span>

struct cBoneRecord
{
    const cHostNode* m_Bone = nullptr;
    mat4x4 m_InverseBindTransform;
};

/// The bones that the model's skinned vertices refer to, in the order in which they were first met.
class cBoneTable
{
public:
    /// Adds the bone when it is new. Throws when its index would not fit the byte that a vertex has for it.
    uint8_t GetBoneIndex(const cHostSkinBone& bone);

    std::span<const cBoneRecord> GetRecords() const { return m_Records; }

private:
    std::vector<cBoneRecord> m_Records;
};

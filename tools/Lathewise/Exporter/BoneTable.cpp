#include "tools/Lathewise/Exporter/BoneTable.h"

#include "COMMON/Datatypes/Exception.h"

#include <algorithm>

uint8_t cBoneTable::GetBoneIndex(const cHostSkinBone& bone)
{
    const auto index =
        static_cast<size_t>(std::ranges::find(m_Records, bone.m_Node, &cBoneRecord::m_Bone) - m_Records.begin());
    if (index > UINT8_MAX)
        throw cException("The model has more than 256 bones !");
    if (index == m_Records.size())
        m_Records.push_back({bone.m_Node, Affine::Inverse(bone.m_InitialTransform)});
    return static_cast<uint8_t>(index);
}

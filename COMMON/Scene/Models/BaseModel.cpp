#include "COMMON/Scene/Models/BaseModel.h"

#include "COMMON/Datatypes/StringHelper.h"

cAnimationSection cBaseModel::GetAnimation(int index) const
{
    return m_Animations.IsValidIndex(index) ? m_Animations[index] : cAnimationSection();
}

int cBaseModel::FindAnimationIndex(std::string_view name) const
{
    for (int index = 0; index < m_Animations.GetCount(); ++index)
    {
        if (StringEqualsNoCase(m_Animations[index].m_Name, name))
            return index;
    }
    return 0;
}

bool cBaseModel::HasAnimation(std::string_view name) const
{
    return std::ranges::any_of(m_Animations, [&](const cAnimationSection& section) { return section.m_Name == name; });
}

void cBaseModel::ComputeBounds()
{
    box3 bounds = box3::Empty();
    SetBounds(AccumulateBounds(IdentityMat4x4, bounds) ? bounds : TINY_BOUNDS);
}

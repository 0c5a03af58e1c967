#include "COMMON/Scene/Models/Bone.h"

namespace
{
void AccumulateJoint(const mat4x4& toSpace, box3& bounds)
{
    bounds.Include(toSpace.Translation() - Vec3One);
    bounds.Include(toSpace.Translation() + Vec3One);
}
} // namespace

std::unique_ptr<c3dRoot> cBone::Clone() const
{
    auto copy = std::make_unique<cBone>();
    CopyTo(*copy);
    return copy;
}

void cBone::Render(cCamera& camera, cModel& model, eVisibility parentVisibility)
{
    if (IsHidden())
        return;
    for (c3dNode* child : GetNodes())
        child->Render(camera, model, parentVisibility);
}

bool cBone::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    if (IsHidden())
        return false;
    const mat4x4 toSpace = Concatenate(GetLocalMatrix(), space);
    AccumulateChildBounds(toSpace, bounds);
    AccumulateJoint(toSpace, bounds);
    return true;
}

bool cBaseBone::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    if (m_Hidden)
        return false;
    const mat4x4 toSpace = Concatenate(GetLocalMatrix(), space);
    AccumulateChildBounds(toSpace, bounds);
    AccumulateJoint(toSpace, bounds);
    return true;
}

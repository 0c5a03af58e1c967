#pragma once

#include "COMMON/Math/Box3.h"
#include "COMMON/Math/Quat.h"
#include "COMMON/Scene/Animation/BaseMotivator.h"
#include "COMMON/Scene/Nodes/BaseManager3dRoot.h"

/// The definition of a c3dNode: the placement and the mover that its instances start with.
class cBase3dNode : public cBaseManager3dRoot, public cBaseMotivator
{
    DECLARE_KIND(cBase3dNode, cBaseManager3dRoot);

    static constexpr int NO_INDEX = -1;

    using cBaseManager3dRoot::cBaseManager3dRoot;

    /// The node's number within its model.
    int GetIndex() const { return m_Index; }
    void SetIndex(int index) { m_Index = index; }

    mat4x4 GetLocalMatrix() const override;

    /// As c3dNode::AccumulateBounds.
    virtual bool AccumulateBounds(const mat4x4& space, box3& bounds);

    tVec3<float> m_Position;
    quat m_Rotation;
    tVec3<float> m_Scale = Vec3One;
    bool m_NoCull = false;

protected:
    /// AccumulateBounds of the nodes and sprite groups below, with the matrix as it is.
    bool AccumulateChildBounds(const mat4x4& space, box3& bounds);

private:
    int m_Index = NO_INDEX;
};

#pragma once

#include "COMMON/Scene/Nodes/3dNode.h"

/// A joint of a skeleton. It shows nothing, not even its flares, but counts towards the bounds as a cube of edge 2.
class cBone final : public c3dNode
{
    DECLARE_KIND(cBone, c3dNode);

    std::unique_ptr<c3dRoot> Clone() const override;
    void Render(cCamera& camera, cModel& model, eVisibility parentVisibility) override;
    bool AccumulateBounds(const mat4x4& space, box3& bounds) override;
};

class cBaseBone final : public cBase3dNode
{
    DECLARE_KIND(cBaseBone, cBase3dNode);

    using cBase3dNode::cBase3dNode;

    std::unique_ptr<c3dRoot> CreateInstance() const override { return std::make_unique<cBone>(); }
    bool AccumulateBounds(const mat4x4& space, box3& bounds) override;
};

#pragma once

#include "COMMON/Scene/Nodes/3dNode.h"

/// A named place in a model, for things to be attached to. It shows only what hangs below it.
class cDummy final : public c3dNode
{
    DECLARE_KIND(cDummy, c3dNode);

    std::unique_ptr<c3dRoot> Clone() const override;
    void Render(cCamera& camera, cModel& model, eVisibility parentVisibility) override;
};

class cBaseDummy final : public cBase3dNode
{
    DECLARE_KIND(cBaseDummy, cBase3dNode);

    using cBase3dNode::cBase3dNode;

    std::unique_ptr<c3dRoot> CreateInstance() const override { return std::make_unique<cDummy>(); }
};

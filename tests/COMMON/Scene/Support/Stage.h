#pragma once

#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/Scene/Scene.h"

/// A scene with a camera at the origin that looks along y, with z up and x to the right. It needs a device.
struct cStage
{
    cStage();

    void Look(const tVec3<float>& eye, const tVec3<float>& target = Vec3Zero);

    /// Draws on a black background.
    void DrawFrame();

    cCamera m_Camera;
    cScene m_Scene;
};

/// The definition of a plain c3dNode, for trees that need no model.
class cBasePlainNode : public cBase3dNode
{
public:
    using cBase3dNode::cBase3dNode;

    std::unique_ptr<c3dRoot> CreateInstance() const override { return std::make_unique<cPlainNode>(); }

private:
    struct cPlainNode : c3dNode
    {
        std::unique_ptr<c3dRoot> Clone() const override
        {
            auto copy = std::make_unique<cPlainNode>();
            CopyTo(*copy);
            return copy;
        }
    };
};

namespace Testing
{

/// A new definition in that container, which keeps it alive.
template <class Base, class... Arguments> Base& AddBase(cBaseManager3dRoot& container, Arguments&&... arguments)
{
    const tRef<Base> base = MakeRef<Base>(std::forward<Arguments>(arguments)...);
    base->Attach(&container);
    return *base;
}

template <class T = c3dNode> std::unique_ptr<T> Instantiate(cBase3dRoot& base)
{
    std::unique_ptr<T> instance(static_cast<T*>(CreateFromBase(base).release()));
    instance->ApplyBase(base);
    return instance;
}

} // namespace Testing

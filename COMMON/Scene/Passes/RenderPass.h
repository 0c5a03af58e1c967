#pragma once

#include "COMMON/Math/Mat4x4.h"

#include <cstdint>
#include <memory>

class c3dRoot;
class cMaterialPass;
class cScene;
struct cPassStateCache;

/// One draw, prepared now and made when the scene gets to it. Passes are pooled: take one from its class, fill it in,
/// and give it to cScene::AddRenderPass. It arrives with whatever its last use left in it.
class cRenderPass
{
public:
    struct cRecycler
    {
        void operator()(cRenderPass* pass) const { pass->Recycle(); }
    };

    virtual ~cRenderPass() = default;

    /// The material pass is borrowed until the scene has drawn. Passes of equal depth are drawn in the order of these
    /// calls.
    void SetPassState(const cMaterialPass& materialPass);
    const cMaterialPass& GetMaterialPass() const { return *m_MaterialPass; }
    uint64_t GetRunningNumber() const { return m_RunningNumber; }

    /// What draws could be grouped by.
    virtual uint32_t GetShaderKey() const { return 0; }
    virtual const void* GetMeshKey() const { return nullptr; }

    /// True if the pass cannot be drawn once that object is gone.
    virtual bool DependsOn(const c3dRoot&) const { return false; }

    /// A few passes ahead of Draw, asks for the memory that it will read.
    virtual void PrefetchInputs() const {}

    virtual void Draw(cScene& scene, cPassStateCache& cache) = 0;

    mat4x4 m_View;
    mat4x4 m_Projection;
    float m_Depth = 0; ///< Among blended passes, the larger is drawn first.

protected:
    void SendViewAndProjection(cPassStateCache& cache) const;

private:
    /// Hands the pass back to its pool.
    virtual void Recycle() = 0;

    const cMaterialPass* m_MaterialPass = nullptr;
    uint64_t m_RunningNumber = 0;
};

/// Owns a pass, and recycles it in the end.
template <class Pass = cRenderPass> using tPassHandle = std::unique_ptr<Pass, cRenderPass::cRecycler>;

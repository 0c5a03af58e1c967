#pragma once

#include "COMMON/Scene/Passes/RenderPass.h"

class c3dObject;
class cModel;
struct cFaceSection;

/// Draws one face section of a mesh object, between the object's BeginDraw and EndDraw.
class cRenderPassObj final : public cRenderPass
{
public:
    static tPassHandle<cRenderPassObj> Take();

    uint32_t GetShaderKey() const override;
    const void* GetMeshKey() const override;
    bool DependsOn(const c3dRoot& object) const override;
    void PrefetchInputs() const override;
    void Draw(cScene& scene, cPassStateCache& cache) override;

    const cFaceSection* m_Section = nullptr;
    c3dObject* m_Object = nullptr;
    cModel* m_Owner = nullptr; ///< Its position picks the ambient colour.

private:
    void Recycle() override;
};

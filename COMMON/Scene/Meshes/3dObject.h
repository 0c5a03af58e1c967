#pragma once

#include "COMMON/Graphics/Materials/DrawnObject.h"
#include "COMMON/Scene/Areas/BoundingHull.h"
#include "COMMON/Scene/Cameras/LODValue.h"
#include "COMMON/Scene/Meshes/Base3dObject.h"
#include "COMMON/Scene/Nodes/3dNode.h"

class cRenderPassObj;

/// A live mesh: a node that shows its definition's geometry with the materials of the model that it hangs in. Each
/// frame it tests itself against the view, picks its lights and its level of detail, and queues passes with its scene.
class c3dObject : public c3dNode, public cBoundingHull, public cLODValue, public cDrawnObject
{
    DECLARE_KIND(c3dObject, c3dNode);

    cBase3dObject* GetBase() const { return static_cast<cBase3dObject*>(c3dNode::GetBase()); }
    void ApplyBase(cBase3dRoot& base) override;

    /// Makes the object's own streams afresh, as copies of the extra buffers of a definition, by default its own.
    void CreateBuffers(cBase3dObject* base = nullptr);

    /// Entry i is drawn as stream i + 1.
    const tArray<std::unique_ptr<cVertexBuffer>>& GetInstanceBuffers() const { return m_InstanceBuffers; }

    /// For the definition too, and so for all its instances.
    void DiscardSystemCopies() override;

    /// For the material layers that ask for them. Those that were never set are the identity.
    void SetTextureMatrix(int index, const mat4x4& matrix) { GrowTextureMatrices(index) = matrix; }
    const mat4x4& GetTextureMatrix(int index) override { return GrowTextureMatrices(index); }
    mat4x4 GetShaderWorldMatrix() override { return GetWorldMatrix(); }

    void OnTransformChanged() override;
    void UpdateHull() override;
    bool AccumulateBounds(const mat4x4& space, box3& bounds) override;
    void UpdateLodFactors() override;

    /// It writes to the definition's vertices, if they are a position, a normal and one pair of coordinates.
    void ApplyAlphaRamp(std::span<const tVec3<float>, 8> corners) override;

    /// Nothing is hit before EnsureCollisionGrid. The normal is scaled with the object.
    bool IntersectMesh(const line3& ray, tVec3<float>& point, tVec3<float>& normal) override;
    void EnsureCollisionGrid();

    /// Whether the mouse is over the object; see PickHull.
    bool IntersectRay(const cScene& scene, float x, float y, const line3& ray, bool sphereOnly,
                      float* screenDistance = nullptr);

    void Render(cCamera& camera, cModel& model, eVisibility parentVisibility) override;
    void RenderBounds(cCamera& camera, cModel& model, eVisibility parentVisibility) override;

    /// Queues a pass for each section of the fitting level and each pass of its material. In a scene without lights,
    /// only the sections that have no material.
    void Submit(const cCamera& camera, cModel& model);

    /// Picks the lights of its group and scene that reach it. SetupLights gives the first eight to the device.
    void GatherLights();
    const tArray<cLight*>& GetGatheredLights() const { return m_GatheredLights; }
    void SetupLights(const cModel& model) const;

    /// A pass calls these around its draw. The first sets the lights, the extra streams and the world matrix.
    virtual void BeginDraw(cScene& scene, const cRenderPassObj& pass);
    virtual void EndDraw() {}

    /// A mark that the object's owner sets for the scene's use: a dying space entity sets it on every object of its
    /// model. The drawing here does not read it.
    bool m_SceneFlag = false;

protected:
    c3dObject() : m_GatheredLights(USUAL_LIGHT_COUNT) {}

    /// The copy has neither lights nor texture matrices.
    void CopyTo(c3dObject& other) const;

    template <std::derived_from<c3dObject> Kind> std::unique_ptr<c3dRoot> CloneAs() const
    {
        auto copy = std::make_unique<Kind>();
        CopyTo(*copy);
        return copy;
    }

private:
    /// Room made at once lies beside the object in memory, which tells in a large fleet.
    static constexpr int USUAL_LIGHT_COUNT = 3;

    mat4x4& GrowTextureMatrices(int index);
    bool IsLargeEnoughToSee(const cCamera& camera);
    void QueuePass(const cMaterialPass& materialPass, const cFaceSection& section, cModel& model, float depth);

    tArray<cLight*> m_GatheredLights;
    tArray<std::unique_ptr<cVertexBuffer>> m_InstanceBuffers;
    tArray<mat4x4> m_TextureMatrices;
};

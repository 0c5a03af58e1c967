#pragma once

#include "COMMON/Scene/Areas/BoundingHull.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/Scene/Passes/OcclusionMarker.h"

class cByteReader;
class cByteWriter;

/// The root of a live tree of meshes, bones, dummies, lights, flares and clouds; cBMODLoader makes one of a file. It is
/// drawn by the scene that it is put into, never by a node that it hangs under.
///
/// GetBounds is the box around its nodes in its own space, and GetHullSphere and its like give that in world space.
/// Both follow every move, unless the bounds are locked, and neither depends on whether the model has been drawn.
class cModel : public c3dNode, public cBaseBoundingHull, public cBoundingHull
{
    DECLARE_KIND(cModel, c3dNode);

    ~cModel() override;

    /// Of all kinds, the loader's prototypes included.
    static int GetLiveModelCount() { return m_LiveModelCount; }

    cBaseModel* GetBaseModel() const { return static_cast<cBaseModel*>(GetBase()); }

    /// Binds an empty definition of the model's kind.
    virtual void CreateKindBase(const CString& name) = 0;

    /// Also copies the definition's materials.
    void ApplyBase(cBase3dRoot& base) override;

    /// These do nothing if the value is the present one.
    void SetPosition(const tVec3<float>& position) override;
    void SetRotation(const quat& rotation) override;
    void SetScale(const tVec3<float>& scale) override;
    void OnTransformChanged() override;

    /// A model adds nothing to the bounds of what it hangs under.
    bool AccumulateBounds(const mat4x4&, box3&) override { return false; }
    void ComputeBounds() override;
    void UpdateHull() override { Transform(*this, GetWorldMatrix()); }

    /// While they are locked, the bounds stay as they are whatever the nodes inside do, and catch up only at
    /// ApplyRequestedBoundsRefresh. The world hull still follows the model itself.
    void SetBoundsLocked(bool locked);
    bool AreBoundsLocked() const { return m_BoundsLocked; }
    void ApplyRequestedBoundsRefresh();

    /// Null if there is no such material.
    cMaterial* GetMaterial(int index) const
    {
        return m_Materials.IsValidIndex(index) ? m_Materials[index].Get() : nullptr;
    }

    /// These pose the nodes inside, not the model itself. An unknown name plays section 0; the weight has no effect.
    void SetFrame(int animation, float time, float weight = 1) override;
    void PlayAnimation(std::string_view name, float time);
    void BlendAnimations(std::string_view nameA, float timeA, std::string_view nameB, float timeB, float blend);

    /// Adds the first animation of another file, for the nodes that have the same names there, to this model's
    /// definition. If that has a section of exactly that name already, this model only gets the movers for it that its
    /// nodes lack. Throws what the loader throws.
    void AddAnimation(const CString& fileName, const CString& sectionName);

    /// For the morphed meshes right below the model.
    void SetMorphWeight(int target, float weight);

    /// Whether it is hidden, its position, its rotation and its scale: 41 bytes.
    virtual void WriteState(cByteWriter& writer) const;
    virtual void ReadState(cByteReader& reader);

    /// False for a model that must be asked to draw itself wherever its hull is.
    virtual bool CanBeCulled() const { return !m_NoCull; }

    /// The scene calls these. The first queues the passes of what is in view; the second only the debug hulls.
    virtual void Draw(cCamera& camera, eVisibility parentVisibility);
    void DrawBounds(cCamera& camera, eVisibility parentVisibility);

    /// Whether m_MarkerPoint could be seen when it was last tested, which is whenever the model is drawn with
    /// m_MarkerEnabled and the point is on the screen.
    bool IsMarkerVisible() const { return m_Marker.IsVisible(); }

    /// The centre of the hull, or the model's origin; see ProjectToVirtualScreen.
    tVec4 ProjectToScreen(const cScene& scene);
    tVec4 ProjectOriginToScreen(const cScene& scene) const;

    /// Whether the mouse is over the model; see PickHull.
    bool IntersectRay(const cScene& scene, float x, float y, const line3& ray, bool sphereOnly,
                      float* screenDistance = nullptr);

    tArray<tRef<cMaterial>> m_Materials; ///< Its own, by the material numbers of face sections.
    bool m_MarkerEnabled = false;
    tVec3<float> m_MarkerPoint; ///< In world space.

protected:
    cModel() { ++m_LiveModelCount; }

    /// The copy has materials of its own, and bounds that are not locked.
    void CopyTo(cModel& other) const;

    template <std::derived_from<cModel> Kind> std::unique_ptr<Kind> CloneAs() const
    {
        auto copy = std::make_unique<Kind>();
        CopyTo(*copy);
        return copy;
    }

    void OnInnerNodeChanged() override;

    /// Lets the nodes and flares right below queue what they show.
    void RenderContents(cCamera& camera, eVisibility visibility);

private:
    void MarkBoundsStale();
    void MarkHullStale();
    void QueueOcclusionMarker(const cCamera& camera);
    void QueueDebugHulls();

    static inline int m_LiveModelCount = 0;

    cOcclusionMarker m_Marker;
    bool m_BoundsLocked = false;
    bool m_ChangedWhileLocked = false;
};

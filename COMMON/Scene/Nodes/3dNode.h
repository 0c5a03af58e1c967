#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Scene/Animation/Motivator.h"
#include "COMMON/Scene/Cameras/Visibility.h"
#include "COMMON/Scene/Lights/LightGroup.h"
#include "COMMON/Scene/Nodes/Base3dNode.h"
#include "COMMON/Scene/Nodes/NodeRotationSource.h"
#include "COMMON/Scene/Nodes/Parent.h"
#include "COMMON/Scene/Nodes/SceneDepender3dRoot.h"

#include <span>
#include <string_view>

/// A live node of a tree: a model, a mesh object, a bone, a dummy or a sprite group. It is placed by a position, a
/// rotation and a scale, is lit by one light group, and owns its elements: the children made from its definition and
/// those given to AddElement.
class c3dNode : public cSceneDepender3dRoot, public cParent, public cMotivator
{
    // The child lists stand before the mover, in the cache line after the matrices, with the scene: a move above reads
    // them with the flags of the first line.
    DECLARE_KIND(c3dNode, cSceneDepender3dRoot);

    c3dNode();

    /// Destroys the elements. Other children are left without a parent.
    ~c3dNode() override;

    cBase3dNode* GetBase() const { return static_cast<cBase3dNode*>(c3dRoot::GetBase()); }

    /// Takes the mover, the placement and the flags, and makes an element of each element of the definition.
    void ApplyBase(cBase3dRoot& base) override;

    /// Binds and applies a definition that was made for this node alone.
    void CreateOwnBase(const tRef<cBase3dNode>& base);

    /// Becomes the owner and the parent of the object, whose scene stays as it is.
    template <std::derived_from<c3dRoot> T> T& AddElement(std::unique_ptr<T> element)
    {
        T& added = *element;
        TakeElement(std::move(element));
        return added;
    }

    /// Hands an element over, without a parent. Null if it is not this node's.
    std::unique_ptr<c3dRoot> RemoveElement(c3dRoot& element);

    const tVec3<float>& GetPosition() const { return m_Position; }
    const quat& GetRotation() const
    {
        if (m_RotationPending)
            TakeDeferredRotation();
        return m_Rotation;
    }
    const tVec3<float>& GetScale() const { return m_Scale; }
    virtual void SetPosition(const tVec3<float>& position);
    /// Also ends a deferred rotation.
    virtual void SetRotation(const quat& rotation);

    /// The rotation follows the source until another is set: the node asks the source for it when its rotation or its
    /// local matrix is next read, and meanwhile counts as moved. Call it again whenever the source's rotation may have
    /// changed. The source must outlive the deferral or end it with EndDeferredRotation. A rotation set on the
    /// node, or a deferral to another source, ends the deferral and tells the source.
    void DeferRotation(const cNodeRotationSource& source);
    bool IsRotationDeferredTo(const cNodeRotationSource& source) const { return m_RotationSource == &source; }
    /// Keeps the rotation that the source makes now, if the rotation follows that source, and forgets the source.
    void EndDeferredRotation(const cNodeRotationSource& source);
    virtual void SetScale(const tVec3<float>& scale);

    /// Splits the matrix into the three.
    void SetLocalMatrix(const mat4x4& local) override;

    /// Row 0 of the world matrix: where the node's x axis points in the world, with its length scaled. A node without
    /// a parent whose world matrix is stale makes only this row, as a ship that reads its facing just before it turns.
    tVec3<float> GetWorldAxisX() const;

    /// The length of the longest axis in world space.
    float GetMaxWorldScale() const;

    /// A hidden node is neither drawn nor part of any bounds, and nor is anything below it.
    void SetHidden(bool hidden) override;
    bool IsHiddenInTree() const;

    void OnLocalChanged() final;

    /// Raised when this node or one above it moves. An override calls this one, and drops what it keeps in world space:
    /// only what it computed from its world matrix, since a node above that moves again tells only the nodes whose
    /// world matrices are valid.
    void OnTransformChanged() override;

    /// Both pose the node by its mover, then the nodes below. The weight has no effect.
    void SetFrame(int animation, float time, float weight) override;
    void SetFrameBlend(int animationA, float timeA, int animationB, float timeB, float blend);
    bool IsAnimatedBelow() const { return GetBase() && GetBase()->m_AnimatedBelow; }

    /// Both also move the nodes below. A node starts in group 0.
    void SetLightGroup(uint32_t key);
    void SetLightGroupPtr(cLightGroup* group);
    cLightGroup* GetLightGroup() const { return m_LightGroup.Get(); }

    /// The n-th node or flare below whose name is the given one in upper case, or null. A node is counted before what
    /// is below it, and flares after the nodes beside them.
    c3dRoot* FindNode(std::string_view name, int n = 0) const;

    /// Enters this node and those below at the indices of their definitions, and fills gaps with null.
    void CollectNodesByIndex(tArray<c3dNode*>& table);

    /// Widens the bounds by what this node and those below add, each taken through its local matrix and then `space`.
    /// False if nothing was added.
    virtual bool AccumulateBounds(const mat4x4& space, box3& bounds);

    // These three only walk down the tree. A mesh object adds its own part.
    /// Mesh objects take GetMaxWorldScale as their level-of-detail factor.
    virtual void UpdateLodFactors();
    /// Mesh objects give their vertices an alpha that rises from 0 at the world x of corner 0 to 255 at corner 7's.
    virtual void ApplyAlphaRamp(std::span<const tVec3<float>, 8> corners);
    virtual void DiscardSystemCopies();

    /// Queue the node's passes, or only its debug hulls, with its scene.
    virtual void Render(cCamera&, cModel&, eVisibility) {}
    virtual void RenderBounds(cCamera&, cModel&, eVisibility) {}

    /// Where a ray in world space hits the node's own triangles.
    virtual bool IntersectMesh(const line3& ray, tVec3<float>& point, tVec3<float>& normal);

    /// Notes the scene's frame counter.
    void MarkDrawn();
    uint32_t GetDrawnFrame() const { return m_DrawnFrame; }

    eVisibility m_Visibility = eVisibility::Inside; ///< As of the last draw.
    bool m_NoCull = false;

protected:
    /// The copy has the definition's scale, not the present one.
    void CopyTo(c3dNode& other) const;

    /// Raised whenever a node at any depth below is placed, hidden or shown, comes or goes; never by drawing, or by a
    /// move of this node. It passes the news to the parent. A model keeps it instead, and marks its bounds stale.
    virtual void OnInnerNodeChanged();

    // The parts of the operations above that concern the children only.
    void SetChildFrames(int animation, float time);
    void SetChildFrameBlends(int animationA, float timeA, int animationB, float timeB, float blend);
    bool AccumulateChildBounds(const mat4x4& space, box3& bounds);

    /// Final: GetWorldAxisX makes a row of it by itself.
    mat4x4 BuildLocalMatrix() const final;
    void OnWorldMatrixInvalidated() override;
    void OnSceneChanged() override;

private:
    friend class c3dRoot;
    friend class cUniverse;

    void TakeElement(std::unique_ptr<c3dRoot> element);
    void JoinLightGroup(cLightGroup* group);
    void NotifyParent();
    c3dRoot* FindBelow(const CString& upperName, int& skip) const;
    void TakeDeferredRotation() const;

    // The placement and where the rotation comes from share a cache line, which a move and the making of the local
    // matrix read and write; the frame counter of drawing comes after them.
    tVec3<float> m_Position;
    mutable quat m_Rotation; ///< Stale while m_RotationPending.
    tVec3<float> m_Scale = Vec3One;
    mutable bool m_RotationPending = false;
    const cNodeRotationSource* m_RotationSource = nullptr;
    uint32_t m_DrawnFrame = 0;
    tRef<cLightGroup> m_LightGroup;
    cRosterSlot m_LightGroupSlot;
    std::vector<std::unique_ptr<c3dRoot>> m_Elements;
};

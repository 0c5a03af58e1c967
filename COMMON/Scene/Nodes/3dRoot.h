#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Scene/Nodes/Base3dRoot.h"

#include <array>
#include <cstdint>
#include <memory>

class c3dLinkEntry;
class c3dNode;
class cModel;

/// The root of everything that has a place in space: nodes, cameras, lights and flares.
///
/// An object has exactly one owner: a std::unique_ptr, or the node that it was given to with c3dNode::AddElement,
/// its manager. It shares its definition by tRef. Every other link (parent, scene, camera, light group) is borrowed,
/// and is cut by whichever side goes first, so things may be destroyed in any order.
///
/// Both matrices are computed when asked for, and kept until the object or something above it moves.
class c3dRoot : public cRoot
{
    DECLARE_KIND(c3dRoot, cRoot);

    c3dRoot() = default;
    c3dRoot(const c3dRoot&) = delete;
    c3dRoot& operator=(const c3dRoot&) = delete;
    ~c3dRoot() override;

    /// Also right for an element, which its manager then lets go of.
    void DeleteSelf() override;

    /// A copy in the same scene, with copies of the elements; null for what cannot be copied. It hangs under the same
    /// parent, unless that owns the original. See also CloneOf.
    virtual std::unique_ptr<c3dRoot> Clone() const { return nullptr; }

    cBase3dRoot* GetBase() const { return m_Base.Get(); }
    void SetBase(tRef<cBase3dRoot> base) { m_Base = std::move(base); }

    /// Takes over the settings of a definition of the matching kind. An override calls its base class's first.
    virtual void ApplyBase(cBase3dRoot& base);

    /// The name of the definition; empty without one.
    const CString& GetName() const;

    c3dNode* GetParent() const { return m_Parent; }

    /// Makes the object move with a node, which does not become its owner. An element changes manager with its parent,
    /// and cannot be left without one: that takes c3dNode::RemoveElement. Throws if the tree would become a loop.
    void SetParent(c3dNode* parent);

    /// The parent, if that owns the object.
    c3dNode* GetManager() const { return m_IsElement ? m_Parent : nullptr; }

    /// The nearest model above, never the object itself. The second stops at a link that does not own.
    cModel* FindParentModel() const;
    cModel* FindOwnerModel() const;

    const mat4x4& GetLocalMatrix() const
    {
        if (!m_LocalValid)
            UpdateLocalMatrix();
        return m_Local;
    }

    /// Local times the parent's world matrix.
    const mat4x4& GetWorldMatrix() const
    {
        if (!m_WorldValid)
            UpdateWorldMatrix();
        return m_World;
    }

    bool IsWorldMatrixValid() const { return m_WorldValid; }

    /// Changes each time the world matrix is worked out, to a number that no object's world matrix has had before:
    /// the same stamp stands for the very same matrix. 0 before the first.
    uint64_t GetWorldMatrixStamp() const { return m_WorldStamp; }
    const mat4x4& GetParentWorldMatrix() const;
    virtual tVec3<float> GetWorldPosition() const { return GetWorldMatrix().Translation(); }

    /// GetWorldMatrix does this when it has to.
    void UpdateWorldMatrix() const;
    void InvalidateWorldMatrix();

    /// To be raised after a change to whatever the local matrix is built from. A new parent raises it too.
    virtual void OnLocalChanged();

protected:
    /// The step of Clone that each class adds to, for the members that it declares.
    void CopyTo(c3dRoot& other) const;

    /// Leaves the parent. Its lists are by kind, so the destructor of each listed kind calls this.
    void ReleaseParent();

    /// Stands in for BuildLocalMatrix until the next OnLocalChanged.
    void OverrideLocalMatrix(const mat4x4& local);

    virtual mat4x4 BuildLocalMatrix() const { return IdentityMat4x4; }

    /// Raised only when a world matrix that a child has read, by GetParentWorldMatrix, goes stale.
    virtual void OnWorldMatrixInvalidated() {}

private:
    friend class c3dNode;
    friend class c3dLinkEntry;
    friend class cParent;

    /// Room for the nodes below that read the world matrix between two moves, in what the first line has left: more
    /// than most nodes of a ship's model have read at once.
    static constexpr int READER_ROOM = 3;
    static constexpr uint8_t TOO_MANY_READERS = READER_ROOM + 1;

    void UpdateLocalMatrix() const;
    /// Notes a node below that reads the world matrix for the first time since the last move.
    void AddReader(c3dNode& node) const;
    void DropReader(const c3dRoot& child);
    void RequireNoLoop(const c3dNode* parent) const;
    void Relink(c3dNode* parent);
    void ClearLinks();

    // A reader of the world matrix tests its flag, beside the table of virtual operations in the first cache line, and
    // then reads the matrix, which fills the second line alone: in a battle most reads find the object long out of
    // the cache, and a matrix across two lines would cost a third. A move reads the first line, and finds there
    // whom below to tell.
    tRef<cBase3dRoot> m_Base;
    c3dNode* m_Parent = nullptr;
    mutable c3dLinkEntry* m_FirstLink = nullptr; ///< Of the links to this object, cleared as it goes.
    bool m_IsElement = false;
    mutable bool m_LocalValid = false;
    mutable bool m_WorldValid = false;       ///< Implies m_LocalValid, and the same of every ancestor.
    mutable bool m_WorldUsedBelow = false;   ///< A child has read the present world matrix.
    bool m_InParentNodes = false;            ///< In the parent's list of nodes.
    mutable bool m_ReadsParentWorld = false; ///< Among the parent's readers.
    mutable uint8_t m_ReaderCount = 0;       ///< TOO_MANY_READERS once more have read: then every node is told.
    /// The nodes below that have read the world matrix since it last changed, up to READER_ROOM of them. Only these can
    /// hold anything made from it.
    mutable std::array<c3dNode*, READER_ROOM> m_Readers{};
    alignas(64) mutable mat4x4 m_World;
    mutable mat4x4 m_Local;
    mutable uint64_t m_WorldStamp = 0;
};

/// A new instance that is bound to the definition; the caller goes on with ApplyBase. Throws for a kind of definition
/// that has no instances.
std::unique_ptr<c3dRoot> CreateFromBase(cBase3dRoot& base);

/// Clone, with the type kept.
template <std::derived_from<c3dRoot> T> std::unique_ptr<T> CloneOf(const T& object)
{
    return std::unique_ptr<T>(static_cast<T*>(object.Clone().release()));
}

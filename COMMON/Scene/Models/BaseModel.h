#pragma once

#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Scene/Areas/BaseBoundingHull.h"
#include "COMMON/Scene/Nodes/Base3dNode.h"

/// A named animation of a model.
struct cAnimationSection
{
    float m_Length = 0; ///< In the unit of the keys' times.
    CString m_Name;
};

/// The definition of a model, which all models of one file share: the tree of node definitions, the materials that
/// each model copies, and the animations. Its name is that of the file, in upper case.
class cBaseModel : public cBase3dNode, public cBaseBoundingHull
{
    DECLARE_KIND(cBaseModel, cBase3dNode);

    /// The bounds of a model in which nothing has a size.
    static constexpr box3 TINY_BOUNDS{{-0.01f, -0.01f, -0.01f}, {0.01f, 0.01f, 0.01f}};

    int GetAnimationCount() const { return m_Animations.GetCount(); }

    /// One without a length or a name if there is no such section.
    cAnimationSection GetAnimation(int index) const;

    /// The first of that name, in any case; else section 0.
    cAnimationSection FindAnimation(std::string_view name) const { return GetAnimation(FindAnimationIndex(name)); }
    int FindAnimationIndex(std::string_view name) const;

    /// Here the case counts.
    bool HasAnimation(std::string_view name) const;
    void AddAnimationSection(cAnimationSection section) { m_Animations.Add(std::move(section)); }

    /// The model's own placement plays no part in either.
    bool AccumulateBounds(const mat4x4& space, box3& bounds) override { return AccumulateChildBounds(space, bounds); }
    void ComputeBounds() override;

    tArray<tRef<cMaterial>> m_Materials; ///< By the material numbers of face sections.

protected:
    explicit cBaseModel(CString name) : cBase3dNode(std::move(name)) {}

private:
    tArray<cAnimationSection> m_Animations;
};

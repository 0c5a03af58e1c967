#pragma once

#include "COMMON/Graphics/Ribbons/Ribbon.h"

#include <vector>

class cCamera;

/// A jagged bolt between two points, with side branches that are bolts themselves. Its shape comes from random
/// channel 0.
class cLightningEffect
{
public:
    struct cRecipe
    {
        tVec3<float> m_Start;
        tVec3<float> m_End;
        argb m_Color;
        float m_ColorDecay = 1; ///< The factor on all four channels from one point to the next.
        float m_HalfWidth = 0;  ///< Of all points but the tip.
        int m_PointCount = 2;   ///< It gets at least 2, and branches only from 4 on.
        int m_BranchCount = 0;
    };

    /// Without points, until the first Strike.
    cLightningEffect() = default;
    explicit cLightningEffect(const cRecipe& recipe) { Strike(recipe); }

    /// Becomes a new bolt, in the storage of the old one.
    void Strike(const cRecipe& recipe);

    /// Draws at once.
    void Render(const cCamera& camera) const;

    const std::vector<cBatchPoint>& GetPoints() const { return m_Points; }
    const std::vector<cLightningEffect>& GetBranches() const { return m_Branches; }

private:
    static float RandomFloat(float low, float high);
    static int RandomInt(int low, int high);

    void Build(const cRecipe& recipe);
    void Subdivide(int low, int high, const tVec3<float>& roughness);
    void Smooth();
    void BuildBranches(const cRecipe& recipe);

    std::vector<cBatchPoint> m_Points;
    std::vector<cLightningEffect> m_Branches;
};

/// The material of all bolts. The first call loads it, and throws if its file is missing.
const cMaterial& GetLightningMaterial();

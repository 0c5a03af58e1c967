#pragma once

#include "COMMON/Platform/Gpu/VertexFormat.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/Scene/Sprites/BaseSpriteGroup.h"

#include <optional>

/// A live cloud of square sprites that face the camera. Its scene draws it, after all passes.
class cSpriteGroup final : public c3dNode
{
    DECLARE_KIND(cSpriteGroup, c3dNode);

    ~cSpriteGroup() override;

    std::unique_ptr<c3dRoot> Clone() const override;
    void ApplyBase(cBase3dRoot& base) override;
    cBaseSpriteGroup* GetBase() const { return static_cast<cBaseSpriteGroup*>(c3dRoot::GetBase()); }

    bool AccumulateBounds(const mat4x4& space, box3& bounds) override;

    /// Whether the first pass of its material blends.
    bool IsBlended() const;

    /// Draws at once. The device has the camera's transforms and the identity as world matrix.
    void Draw(const cCamera& camera);

    /// Of each sprite, in radians.
    std::span<const float> GetAngles() const { return m_Angles; }

    float SpinSpeed = 0; ///< In radians per second of game time.

private:
    struct cVertex
    {
        static constexpr uint32_t FVF = FVF_XYZ | FVF_DIFFUSE | FVF_TEX2;

        tVec3<float> position;
        argb color;
        tVec2<float> texCoords[2];
    };

    struct cPlacedSprite
    {
        tVec3<float> m_Center;
        float m_Depth;
        size_t m_Index;
    };

    void TakeNewSprites();
    void AdvanceAngles();
    void PlaceSprites(const mat4x4& view);
    void BuildQuads(const mat4x4& view);

    std::vector<float> m_Angles;
    std::optional<int> m_LastDrawTime; ///< In milliseconds of game time.

    // Kept between frames for their storage.
    std::vector<cPlacedSprite> m_Placed;
    std::vector<cVertex> m_Vertices;
};

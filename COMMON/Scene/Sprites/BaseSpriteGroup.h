#pragma once

#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Scene/Nodes/Base3dNode.h"

#include <vector>

class cTexture;

/// The definition of a cloud of sprites that share one material.
class cBaseSpriteGroup : public cBase3dNode
{
    DECLARE_KIND(cBaseSpriteGroup, cBase3dNode);

    struct cSprite
    {
        tVec3<float> m_Position;
        float m_Size = 0; ///< The whole edge.
        argb m_Color;
        float m_Angle = 0;      ///< At which an instance starts, in radians.
        float m_SpinFactor = 1; ///< Times the group's speed.
    };

    std::unique_ptr<c3dRoot> CreateInstance() const override;

    /// Draws the sprite's spin factor from the random channel for looks.
    void AddSprite(const tVec3<float>& position, float size, argb color, float angle);
    const std::vector<cSprite>& GetSprites() const { return m_Sprites; }

    /// Keeps the texture loaded for as long as the definition lives.
    void AddTexture(tRef<cTexture> texture) { m_Textures.push_back(std::move(texture)); }

    bool AccumulateBounds(const mat4x4& space, box3& bounds) override;

    /// Widens the bounds by every sprite, however it is turned. False if there are none.
    bool AccumulateSprites(const mat4x4& toSpace, box3& bounds) const;

    tRef<cMaterial> m_Material; ///< Nothing is drawn without one.

private:
    std::vector<cSprite> m_Sprites;
    std::vector<tRef<cTexture>> m_Textures;
};

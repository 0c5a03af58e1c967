#pragma once

#include "game/Effects/Kinds/Particles/BaseSurfaceSubEffect.h"
#include "game/Effects/Kinds/Particles/DepthOrder.h"
#include "game/Effects/Kinds/Particles/ParticleRoll.h"
#include "game/Effects/Kinds/SpriteQuads.h"
#include "game/Effects/SubEffect.h"

/// Particles that each appear at a random time and place on a mesh, and in a loop again whenever they have expired.
class cSurfaceSubEffect final : public tSubEffect<cBaseSurfaceSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Activate(bool start) override;
    void Render(float t) override;

private:
    struct cParticle
    {
        cSurfacePoint m_Place;
        float m_Birth = 0; ///< Like the life, a share of the effect's duration.
        float m_Life = 0;
        cParticleRoll m_Roll;
        float m_SizeFraction = 0; ///< It also chooses the height above the mesh.
        float m_ColorFraction = 0;
    };

    /// What all particles share in the present frame.
    struct cFrame
    {
        const cEffectView& m_View;
        tVec3<float> m_Origin;
        mat4x4 m_MeshAxes;
        mat4x4 m_FacingAxes;
        frgba m_Tint;
        float m_Seconds; ///< The age of the whole effect.
    };

    void CreateParticles();
    bool IsOnView(const cEffectView& view, c3dNode& node) const;
    std::span<const int> Arrange(int count, const cFrame& frame);

    /// How far through its life the particle is, after any rebirth; nothing while it is not alive.
    std::optional<float> Age(cParticle& particle, float effectTime) const;
    frgba GetParticleColor(const cParticle& particle, float progress) const;
    void AddQuad(const cParticle& particle, float progress, const cFrame& frame);

    std::vector<cParticle> m_Particles;
    std::optional<cMaterialPass> m_Pass;
    cDepthOrder m_Order;
    cSpriteQuads m_Quads;
};

#pragma once

#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Drawing/EffectQuadBatch.h"
#include "game/Effects/Kinds/Particles/BaseEmitterSubEffect.h"
#include "game/Effects/Kinds/Particles/DepthOrder.h"
#include "game/Effects/Kinds/Particles/ParticleRoll.h"
#include "game/Effects/Kinds/SpriteQuads.h"
#include "game/Effects/SubEffect.h"

#include <algorithm>
#include <array>

/// What a particle of an emitter draws by lot when the effect starts.
struct cEffectParticle
{
    /// Its place in the emitter's shape; each kind says what the four mean.
    using cShape = std::array<float, 4>;

    cShape m_afShape{};
    cParticleRoll m_Roll;
    float m_fSizeFraction = 0;
    float m_fColorFraction = 0;
};

/// A cloud of particles, drawn as sprites or as streaks. Nothing is simulated: where a particle is follows from its
/// random numbers, the tracks and the time alone. A kind of emitter supplies the shape of the cloud.
class cEmitterSubEffect : public tSubEffect<cBaseEmitterSubEffect>
{
public:
    void Init() final;
    void Activate(bool start) final;
    void Render(float t) final;

protected:
    /// The emitter in the present frame.
    struct cFrame
    {
        cEffectView m_View;
        const cEmitterFrameValues& m_Values;
        std::span<const cEffectParticle> m_Particles;
        float m_Seconds; ///< The age of the whole effect, which no delay or loop changes.
        tVec3<float> m_Center;
        mat4x4 m_Axes;
    };

    /// A streak ends at that offset from the centre. The length of its direction scales it.
    struct cStreak
    {
        tVec3<float> m_Offset;
        tVec3<float> m_Direction;
    };

    struct cProfilePoints
    {
        cProfilePoint m_Sprites;
        cProfilePoint m_Spans;
    };

    using tSubEffect::tSubEffect;

    /// The axes that the emitter stands in, before its own tracks turn it: the effect's, with or without those of the
    /// attach node. Nothing if it lacks what that takes. It is only asked while the owner has a model.
    virtual std::optional<mat4x4> GetOrientation() const;

    /// The one that this start picked, if the definition asks for one.
    const cSurfacePoint& GetSurfacePoint() const { return m_SurfacePoint; }

private:
    virtual cProfilePoints& GetProfilePoints() const = 0;
    virtual cEffectParticle::cShape DrawShape() const = 0;

    /// Samples the kind's tracks, and keeps them for the next three operations.
    virtual const cEmitterFrameValues& SampleFrame(float t) = 0;

    /// For culling. `axisLength` is that of the longest axis of the orientation.
    virtual float GetBoundingRadius(float axisLength) const = 0;

    /// Before the scale and the axes of the frame are applied.
    virtual tVec3<float> GetLocalPoint(const cEffectParticle& particle, float seconds) const = 0;
    virtual cStreak GetStreak(const cEffectParticle& particle, const cFrame& frame) const = 0;

    void CreateParticles();
    std::optional<tVec3<float>> GetAnchorPoint() const;
    std::optional<cFrame> SetUpFrame(float t);
    std::optional<argb> GetParticleColor(const cEffectParticle& particle, const tVec3<float>& point,
                                         const cFrame& frame) const;
    void DrawSprites(float t);
    void DrawSpans(float t);

    std::vector<cEffectParticle> m_Particles;
    cSurfacePoint m_SurfacePoint;

    std::optional<cMaterialPass> m_SpritePass;
    std::vector<tVec3<float>> m_SpriteOffsets;
    cDepthOrder m_SpriteOrder;
    cSpriteQuads m_Sprites;

    cEffectQuadBatch m_QuadBatch;
};

/// The base of a kind of emitter, which knows the class of its definition and keeps its tracks' values for the frame.
template <class Definition> class tEmitterSubEffect : public tSubEffect<Definition, cEmitterSubEffect>
{
public:
    using tEmitterSubEffect::tSubEffect::tSubEffect;

protected:
    decltype(std::declval<Definition>().SampleFrame(0)) m_Values;

private:
    const cEmitterFrameValues& SampleFrame(float t) final { return m_Values = this->m_def.SampleFrame(t); }
};

/// The larger of two values, leaving their signs aside.
inline float LargerMagnitude(float a, float b)
{
    return std::max(std::abs(a), std::abs(b));
}

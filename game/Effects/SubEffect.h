#pragma once

#include "COMMON/Math/Frgba.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Drawing/EffectView.h"
#include "game/Effects/Effect.h"

#include <optional>

/// A point on a mesh and the normal of its face, both in the space of the mesh.
struct cSurfacePoint
{
    tVec3<float> m_Position;
    tVec3<float> m_Normal = Vec3UnitZ;
};

/// What one running effect keeps and does for one section of its file. Kinds derive from tSubEffect.
///
/// A time `t` is the share of the effect's duration that has passed: below 0 during its start delay, and above 1 while
/// a loop keeps it alive. After a reload the definition goes first, so a destructor must not use it.
class cSubEffect
{
public:
    virtual ~cSubEffect() = default;
    cSubEffect(const cSubEffect&) = delete;
    cSubEffect& operator=(const cSubEffect&) = delete;

    const cBaseSubEffect& GetDefinition() const { return m_Definition; }

    /// Builds what derives from the definition. It follows the constructor, and every edit of the definition.
    virtual void Init() {}

    /// True at every start or restart of the effect, false at every stop.
    virtual void Activate(bool) {}

    /// The owner has jumped, perhaps into another scene.
    virtual void OnOwnerMoved() {}

    /// Every frame while the effect plays, on view or not.
    virtual void Refresh(float) {}

    /// While the owner is on view: before the scene draws, and after.
    virtual void Render(float) {}
    virtual void RenderLate(float) {}

protected:
    cSubEffect(const cBaseSubEffect& definition, cEffect& effect) : m_effect(effect), m_Definition(definition) {}

    /// How most frames begin: turns `t` into the time of the keys. False if the effect is hidden or this part of it is
    /// not active.
    bool BeginFrame(float& t) const;

    /// Where to draw; nothing if the owner lacks a model, a scene or a camera.
    std::optional<cEffectView> GetView() const;

    /// The effect's inputs, through the definition's offsets and limited to the list. An empty list gives zero, the
    /// empty text or opaque white.
    float GetValue(int index) const;
    tVec3<float> GetVector(int index) const;
    frgba GetColor(int index) const;
    CString GetString(int index) const;
    tVec3<float> GetPosition(int index) const;

    /// Anchor 0, or without anchors the place of the attach node; nothing without either.
    std::optional<tVec3<float>> GetOrigin() const;

    /// On the attach node's mesh, by random channel 0. Without triangles to choose from, it is the default one.
    cSurfacePoint GetRandomSurfacePoint() const;

    /// For RenderLate: while the editor has the definition selected and the server shows its marks, a white and a grey
    /// wire sphere around GetOrigin.
    void DrawRanges(float innerRadius, float outerRadius) const;

    cEffect& m_effect;

private:
    const cBaseSubEffect& m_Definition;
};

/// The base of a kind's running half, which knows the class of its definition:
///
///     class cGlowSubEffect final : public tSubEffect<cBaseGlowSubEffect>
///     {
///     public:
///         using tSubEffect::tSubEffect;
///
///         void Render(float t) override
///         {
///             PROFILE_SCOPE("Effect", "GlowSubEffect");
///             const auto view = GetView();
///             if (view && BeginFrame(t))
///                 Draw(*view, GetPosition(0), m_def.m_Size.Sample(t));
///         }
template <class Definition, class Base = cSubEffect> class tSubEffect : public Base
{
public:
    using cDefinition = Definition;

    tSubEffect(const Definition& definition, cEffect& effect) : Base(definition, effect), m_def(definition) {}

protected:
    const Definition& m_def;
};

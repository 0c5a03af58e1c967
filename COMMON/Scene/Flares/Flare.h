#pragma once

#include "COMMON/Scene/Animation/Motivator.h"
#include "COMMON/Scene/Flares/BaseFlare.h"
#include "COMMON/Scene/Nodes/SceneDepender3dRoot.h"
#include "COMMON/Scene/Passes/OcclusionMarker.h"

#include <optional>

class cCamera;

/// A glare at a point of a model, which fades out while something covers that point.
class cFlare final : public cSceneDepender3dRoot, public cMotivator
{
    DECLARE_KIND(cFlare, cSceneDepender3dRoot);

    ~cFlare() override;

    std::unique_ptr<c3dRoot> Clone() const override;
    void ApplyBase(cBase3dRoot& base) override;
    cBaseFlare* GetBase() const { return static_cast<cBaseFlare*>(c3dRoot::GetBase()); }

    void SetLocalMatrix(const mat4x4& local) override { OverrideLocalMatrix(local); }
    void OnTransformChanged() override { InvalidateWorldMatrix(); }

    /// Turns m_Distance from the authored radius into its stored form, under the parent's present scale. The model
    /// loader does it once.
    void ScaleDistance();

    /// In world units. It follows the parent's scale.
    float GetRadius() const;

    /// Queues the frame's quads and marker with the flare's scene. The node that carries the flare calls it.
    void Draw(cCamera& camera);

    /// From 0, covered, to 1.
    float GetFade() const { return m_Fade; }

    float m_Distance = 0;

private:
    mat4x4 BuildLocalMatrix() const override { return mat4x4::FromTranslation(m_Position); }
    float GetParentScale() const;
    void Extinguish();
    void AdvanceFade();
    void QueueQuads(const cCamera& camera, const tVec4& source, float pixelRadius) const;

    tVec3<float> m_Position;
    cOcclusionMarker m_Marker;
    float m_Fade = 0;
    std::optional<uint32_t> m_LastDrawTime; ///< In milliseconds of real time.
};

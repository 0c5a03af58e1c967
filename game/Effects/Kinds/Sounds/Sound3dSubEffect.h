#pragma once

#include "COMMON/Sound/MultiEffect3D.h"
#include "game/Effects/Kinds/Sounds/BaseSound3dSubEffect.h"
#include "game/Effects/SubEffect.h"

/// Plays in the first frame after its delay, and follows the effect. It falls silent while the effect is hidden, or its
/// owner is not in the solar system on view. A stop ends a loop, and lets any other sound finish.
class cSound3dSubEffect final : public tSubEffect<cBaseSound3dSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Activate(bool start) override;
    void Refresh(float t) override;
    void Render(float t) override;
    void RenderLate(float t) override;

private:
    void LoadSound();
    bool HasInputs() const;
    void RepeatIfDue(float t);

    /// False if there is no listener, or no place to be heard from.
    bool Follow();

    std::optional<cMultiEffect3D> m_Sound; ///< Loaded at the first start.
    bool m_Started = false;                ///< It has been asked to play since it was last silenced.
    float m_LastRepeat = 0;
};

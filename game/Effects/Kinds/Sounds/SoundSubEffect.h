#pragma once

#include "COMMON/Sound/MultiEffect.h"
#include "game/Effects/Kinds/Sounds/BaseSoundSubEffect.h"
#include "game/Effects/SubEffect.h"

/// Plays at each start that finds it silent and not hidden. A stop does not end it: a loop lasts as long as the
/// instance.
class cSoundSubEffect final : public tSubEffect<cBaseSoundSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Activate(bool start) override;

private:
    cMultiEffect m_Sound;
};

#pragma once

#include "game/Entities/Core/BaseControllableEntity.h"

#include <vector>

/// The type definition of everything that moves under orders: speeds, turning and rolling rates, and the model's
/// start/stop and looping animations.
class cBaseMobileEntity : public cBaseControllableEntity
{
public:
    DECLARE_KIND(cBaseMobileEntity, cBaseControllableEntity);

    /// "Invention", "Speed", "SpeedAcceleration", "RotateSpeed" and "RollSpeed" are required: a type without one of
    /// them is refused with a cException that names the file.
    void ReadParameters(const cIASection& section) override;

    CString m_Invention;              ///< Lower case; "none" for none.
    float m_Speed = 0.0f;             ///< The top speed.
    float m_SpeedAcceleration = 0.0f; ///< Speed units a second.
    float m_RotateSpeed = 0.0f;       ///< The extra spin of a turn, and the turning radius.
    float m_RollSpeed = 0.0f;         ///< The interpolation rate of a turn.
    CString m_StartStopAnim;          ///< Empty for none.
    float m_StartStopAnimSpeed = 1.0f;
    std::vector<CString> m_LoopAnimTrack; ///< Animations that loop while the entity is shown.
};

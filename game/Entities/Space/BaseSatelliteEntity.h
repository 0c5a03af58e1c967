#pragma once

#include "game/Entities/Core/BaseSpaceEntity.h"

/// The type definition of satellites: the node that rolls, the orbit's radii, the launch speed, the roll and turning
/// speeds and the wings' animation track. Its own keys are matched with their case, unlike the others.
class cBaseSatelliteEntity : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseSatelliteEntity, cBaseSpaceEntity);

    /// After the space entity's keys. A key given twice keeps the later value.
    void ReadParameters(const cIASection& section) override;

    const CString& GetWingAnimTrack() const { return m_WingAnimTrack; }

    /// Launch speeds are given per second and kept per step of 1/50 s.
    static constexpr float STEPS_PER_SECOND = 50.0f;

    CString m_BaseObjName; ///< Empty for none.
    float m_MinRadius = 0; ///< At launch, in units of the planet's largest scale.
    float m_MaxRadius = 0; ///< On the orbit, same unit.
    float m_MinRoll = 0;   ///< Degrees a second.
    float m_MaxRoll = 0;
    float m_Launch = 0.005f;        ///< Altitude gained in 1/50 s; the full altitude is 1.
    float m_MinAngularVelocity = 0; ///< Degrees a second.
    float m_MaxAngularVelocity = 0;
    CString m_WingAnimTrack;
};

#pragma once

#include "COMMON/Math/Frgba.h"
#include "game/Entities/Core/BaseEntity.h"

/// The type of the game camera, from the type file "Camera": the star field that streaks past a moving camera. The
/// keys are spelled exactly so; colours are four whole numbers from 0 to 255.
///
///     StarNum = 100
///     StarBoxSize = 100000
///     StarMinCameraVelocity = 0.1    ; world units per 100 ms at which the streaks appear
///     StarMaxCameraVelocity = 100    ; and at which they are at their longest
///     StarLength = 10
///     StarMinColor = 255, 255, 255, 255
///     StarMaxColor = 10, 10, 10, 0
class cBaseCameraEntity : public cBaseEntity
{
public:
    DECLARE_KIND(cBaseCameraEntity, cBaseEntity);

    /// Negative numbers become 0, and the two velocities are put in order. A colour of other than four values is an
    /// error, which stops the program.
    void ReadParameters(const cIASection& section) override;

    int m_StarNum = 100; ///< 0 shows no star field.
    float m_StarBoxSize = 100000;
    float m_StarMinCameraVelocity = 0.1f;
    float m_StarMaxCameraVelocity = 100;
    float m_StarLength = 10;
    frgba m_StarMinColor{1, 1, 1, 1};
    frgba m_StarMaxColor{10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 0};
};

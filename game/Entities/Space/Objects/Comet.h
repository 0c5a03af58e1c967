#pragma once

#include "COMMON/Graphics/Materials/Material.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <utility>

/// The type of a comet: the space entity's keys and nothing more.
class cBaseComet : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseComet, cBaseSpaceEntity);
};

/// A comet: it travels an ellipse around the point where the level put it, turned towards its solar system's sun,
/// 20 steps a second of game time, and draws a tail that points away from the sun. Others know it only by its kind.
class cComet : public cSpaceEntity
{
    DECLARE_PRODUCT(cComet, cSpaceEntity, 39);
    using cDefinition = cBaseComet;

    static constexpr float TAIL_LENGTH = 500;

    ~cComet() override;

    /// Loads the model and the tail's material before the space entity's binding.
    void InitFromBase(const cBaseProduct& base) override;

    /// Then a new orbit from where the level put the comet, with a new phase and speed. A loaded comet keeps the
    /// orbit it was saved with, so that a saved game goes on as the game it was saved from.
    void ReadInstanceParameters(const cIASection& section) override;

    void StartScenario() override;

    /// After a load: a comet of a started level goes on along its orbit.
    void Startup() override;

    /// Draws the tail through the camera of the comet's solar system, and nothing else: neither effects nor
    /// developer information.
    void RefreshGfx() override;

    void SubscribeRefresh();

    /// One step along the orbit.
    uint32_t Refresh();

    /// How far from its solar system's centre the orbit takes the comet at most: the ellipse's long half axis is
    /// twice the distance from the centre at which it was made.
    float GetOrbitReach() const { return 3 * m_OrigPos.Length(); }

    /// The two ends of the tail: the comet, and 500 units further from the sun.
    std::pair<tVec3<float>, tVec3<float>> GetTail() const;

    float m_Angle = 0;        ///< Saved; the orbit's phase, in radians.
    float m_Speed = 0;        ///< Saved; radians a step.
    tVec3<float> m_OrigPos{}; ///< Saved; where the orbit was made.
    tVec3<float> m_Around{};  ///< Saved; the sun, once known.
    bool m_SunValid = false;  ///< Saved.
    cMaterial m_TailMaterial; ///< The tail's picture, blended over what lies behind it.

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    void MakeOrbit();
};

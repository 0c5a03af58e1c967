#pragma once

#include "COMMON/Factory/Factory.h"
#include "COMMON/Platform/Os/Clock.h"
#include "game/Entities/Core/MobileEntity.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <chrono>
#include <string>

namespace Testing
{
/// How many live subscriptions `target` holds to the entity's events.
int SubscriptionsOf(const cEntity& entity, const cRoot* target);

/// A mobile entity whose group and target a test sets.
class cTestMobile : public cMobileEntity
{
public:
    cMovementInputs GetMovementInputs() const override { return m_Inputs; }

    cMovementInputs m_Inputs;
};

/// What entities need about them: a null device for their models, a manual clock that the game-time and real-time
/// servers count, and the entity classes known to the factory. Type definitions are written as files.
///
///     cEntityStage stage;
///     stage.WriteType("Scout", "ClassID = 41\n" + MOBILE_KEYS);
///     auto scout = stage.CreateMobile("Scout");
///     stage.Advance(0.5);
class cEntityStage
{
public:
    cEntityStage();
    ~cEntityStage();

    /// game_inf/bases/<name>.inf with one section of those keys.
    static void WriteType(const std::string& name, const std::string& keys);

    /// Bound to its type, with a box model of that size, and finished; not started.
    tProductPtr<cTestMobile> CreateMobile(const std::string& typeName, const tVec3<float>& size = {2, 2, 2});
    tProductPtr<cSpaceEntity> CreateSpaceEntity(const std::string& typeName, bool withModel = true);

    /// Lets real and game time pass in refreshes of the given step.
    void Advance(double seconds, std::chrono::milliseconds step = std::chrono::milliseconds(10));

    /// One refresh of the game-time server after that much time.
    void Step(std::chrono::milliseconds step);

private:
    cManualClock m_Clock;
    cNullGraphics m_Graphics;
};

/// The keys that every space entity's type must have.
extern const std::string SPACE_KEYS;

/// Those of a mobile entity on top: speed 100, acceleration 50, no invention, no animations.
extern const std::string MOBILE_KEYS;
} // namespace Testing

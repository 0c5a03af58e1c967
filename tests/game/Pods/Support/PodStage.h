#pragma once

#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

#include <array>
#include <memory>
#include <vector>

class cDummy;

namespace Testing
{
/// A space entity whose hit points, maximum and modifiers a test sets, and which counts the damage its hull takes.
class cTestHull final : public cSpaceEntity
{
    DECLARE_PRODUCT(cTestHull, cSpaceEntity, 250);

    float GetModifier(int type) const override { return IsValidModifierType(type) ? m_Modifiers[type] : 0; }
    float GetMaxHP() const override { return m_MaxHull; }
    void DamageHP1(float damage, cBulletEntity* projectile) override;

    std::array<float, MODIFIER_TYPE_COUNT> m_Modifiers{};
    float m_MaxHull = 1000;
    float m_HullDamage = 0; ///< The sum of what DamageHP1 was given.
    int m_HullHits = 0;

    /// The pod of that place, as the kind asked for.
    template <class T> T& Pod(size_t index) const { return *KindCast<T>(GetPods().at(index).get()); }
};

/// A projectile that only marks its flight: Launch puts it in use, and Land ends the flight.
class cTestShot final : public cBulletEntity
{
    DECLARE_PRODUCT(cTestShot, cBulletEntity, 251);

    void Launch() override;
    void Land();

    int m_Launches = 0;
};

/// The model that cPodStage gives its hulls.
std::unique_ptr<cModel> MakeHullModel();

/// A ship type read from sections written by the test, and hulls of it, each with its own model:
///
///     HULL            the model's root
///       Body          a hull section at (0, 0, 0)
///         Turret      at (10, 0, 0), turning about z
///           Barrel    at (1, 0, 0)
///             Muzzle  at (2, 0, 0), firing along x
///       Engine        at (-10, 0, 0)
///
/// The game timer server counts a manual clock's time, from 0.
class cPodStage
{
public:
    cPodStage();
    ~cPodStage();

    /// A child section of the type's "Hull", of that kind ("Body", "Weapon", ...), with the pod type and ID.
    cIASection& AddPod(const CString& kind, const CString& id, const CString& podType);

    /// Reads the pod sections into the type, once, before the first hull.
    cBaseSpaceEntity& Type();

    /// A hull of the type, with its pods made and at full hit points, at that position of solar system 0, where it
    /// stands in the way of shots as an obstacle. Without a model of its own it gets MakeHullModel's.
    cTestHull& MakeHull(const tVec3<float>& position = {});
    cTestHull& MakeHull(const tVec3<float>& position, std::unique_ptr<cModel> model);

    /// Writes the type of the test projectile under that name.
    static void WriteShotType(const CString& name);

    /// Lets game time pass in steps, refreshing the timer server after each.
    void Advance(double seconds, double step = 0.01);

    cIASection m_Sections;
    std::unique_ptr<cBaseSpaceEntity> m_Type;
    std::vector<tProductPtr<cTestHull>> m_Hulls;

private:
    cManualClock m_Clock;
};
} // namespace Testing

#pragma once

#include "COMMON/Factory/Product.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class cEmpire;
class cEvent;
class cPlanet;
class cSavedLinks;
class cSpaceEntity;

/// The computer player of one planet: the enemy groups that its satellites and weapons engage, one list per weapon
/// class, each in the order in which they are to be taken. Twice a second it asks the shared
/// target search for new finds within the planet's fire range, drops targets that left it, and makes the planet
/// aim again when the head of a list changes. A target leaves its lists by itself when it dies or changes owner,
/// through a subscription to its changed event. The planet saves it inside its own record.
class cAIPlanet : public cProduct
{
    DECLARE_PRODUCT(cAIPlanet, cProduct, 134);

    /// A record of the saved list that nothing fills; it is carried through saves as it stands.
    struct cRecord
    {
        float m_A = 0;
        float m_B = 0;
        float m_C = 0;
        int32_t m_D = -1;
        int32_t m_E = 0;
    };

    /// The factory's form, without a planet and without an identifier.
    cAIPlanet() = default;
    /// The planet's own, which takes an identifier.
    explicit cAIPlanet(cPlanet& planet);
    ~cAIPlanet() override;

    bool IsSavedIndependently() const override { return false; }

    /// When the planet's scenario starts: the guard distance from its radar range, and the tick twice a second.
    void StartScenario();
    /// After a load: the tick again, at its rate before the save, and the target lists checked against the
    /// subscriptions on their targets.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;
    /// "GuardedDistance", squared.
    void ReadInstanceParameters(const cIASection& section) override;

    /// Only mode 0 exists; other values change nothing.
    void SetMode(int mode);
    void SetAttackMode(int mode);

    uint32_t Refresh();
    /// Takes the best targets of a search into the lists, drops those out of range and sorts the grown lists.
    void GuardTargets();

    void AddTargetEntityCannon(cSpaceEntity* target);
    void AddTargetEntityTurret(cSpaceEntity* target);
    void AddTargetEntityBlaster(cSpaceEntity* target);
    /// Also the subscriptions' handlers: the target died or changed owner.
    void RemoveTargetEntityCannon(cRoot* target);
    void RemoveTargetEntityTurret(cRoot* target);
    void RemoveTargetEntityBlaster(cRoot* target);
    void ClearTargetEntityCannonArray();
    void ClearTargetEntityTurretArray();
    void ClearTargetEntityBlasterArray();

    /// The planet has a new owner: the lists are emptied with their subscriptions.
    void ResetForNewOwner();

    cPlanet* GetPlanet() const { return m_Planet; }

    // The saved members, in the order of the member table.
    int m_Mode = 0;
    int m_AttackMode = 0;
    float m_GuardedDistance = 6000.0f; ///< Squared until the first search found something, then a plain distance.
    std::vector<cSpaceEntity*> m_TargetEntityCannonArray;
    std::vector<cSpaceEntity*> m_TargetEntityTurretArray;
    std::vector<cSpaceEntity*> m_TargetEntityBlasterArray;
    std::vector<cRecord> m_RecordArray; ///< Saved after the members.

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    struct cTargetClass
    {
        const std::vector<cSpaceEntity*>* m_List;
        cEventFunction m_Handler; ///< The list's remove operation, which its targets' subscriptions call.
    };
    std::array<cTargetClass, 3> TargetClasses() const;
    /// Each target of each list, whose change the list's handler hears of, naming the target.
    cSavedLinks SavedLinks() const;
    const cEmpire* GetOwnerEmpire() const;
    /// A list's subscription on a target; the planet has an owner.
    std::unique_ptr<cEvent> Subscription(cEventFunction handler, cSpaceEntity& target) const;
    void AddTarget(std::vector<cSpaceEntity*>& list, cEventFunction handler, cSpaceEntity* target);
    void RemoveTarget(std::vector<cSpaceEntity*>& list, cEventFunction handler, cRoot* target);
    void ClearTargets(std::vector<cSpaceEntity*>& list, cEventFunction handler);
    void Unsubscribe(cSpaceEntity& target, cEventFunction handler);

    cPlanet* m_Planet = nullptr; ///< Not saved: the planet that owns the record gives it.
};

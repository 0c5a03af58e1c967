#pragma once

#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <vector>

class cGroup;
class cMobileEntity;

/// The type of a jump node: its three travel times, and the effects of ships going in and coming out.
///
///     TravelTimeNormal = 2      ; seconds of game time; slow is one more and fast one less unless given
///     JumpInEffect = "jump_in"
///     JumpOutEffect = "jump_out", 1
class cBaseJumpNode : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseJumpNode, cBaseSpaceEntity);

    void ReadParameters(const cIASection& section) override;

    float m_TravelTimeSlow = 3;
    float m_TravelTimeNormal = 2;
    float m_TravelTimeFast = 1;
    int m_JumpInEffect = -1; ///< The effect slot "JumpNode::JumpIn"; -1 for none.
    int m_JumpOutEffect = -1;
};

/// A gate paired with another, as a rule in another solar system. Ships that enter it with a jump order travel
/// through the level's hyperspace and come out at the partner. It can be used only while it and its partner are both
/// active and neither is inhibited. The pairing goes one way: a node names its partner, and nothing makes the
/// partner name it back.
class cJumpNode : public cSpaceEntity
{
    DECLARE_PRODUCT(cJumpNode, cSpaceEntity, 33);
    using cDefinition = cBaseJumpNode;

    ~cJumpNode() override;

    /// Loads the model as every space object does, then takes the type's travel times.
    void InitFromBase(const cBaseProduct& base) override;

    /// "OtherNode" (a name), "Active", "TravelTime" ("Slow", "Normal" or "Fast", in any case) and "AlreadyUsed".
    void ReadInstanceParameters(const cIASection& section) override;

    /// Finds the partner by name among the space entities; a missing one is a warning and leaves the node unpaired.
    void StartScenario() override;

    /// The redirect list gets an entry for every empire of the world.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;
    /// Its links, which a save holds apart.
    cSavedLinks SavedLinks() const;

    /// Changes the pairing; unpairing also clears the old partner's inhibitions. A partner that dies leaves the node
    /// unpaired.
    void SetOtherNode(cJumpNode* node);
    cJumpNode* GetOtherNode() const { return m_OtherNode.Get(); }

    /// The node has a partner, and both are active and uninhibited.
    bool IsUsable() const;

    /// The state and the speed, as game text.
    CString GetInfoText() const;

    /// "From - to": the far system's name once a group of the player came through either end, else "???".
    CString GetDisplayName() const override;

    /// The space entity's, then, while the star map highlights orders, the arrow to the local player's redirect
    /// target.
    void RefreshGfx() override;

    const cBaseJumpNode* GetBase() const { return static_cast<const cBaseJumpNode*>(m_Base); }

    /// The handler of the partner's death, which saved games name.
    void OnOtherNodeLost() { m_OtherNode.Forget(); }

    CString m_OtherNodeName; ///< Saved; the partner as the level names it.
    tEntityLink<cJumpNode, &cJumpNode::OnOtherNodeLost> m_OtherNode{this}; ///< Saved.
    float m_TravelTime = 2;                                                ///< Saved; what groups that enter now take.
    float m_TravelTimeSlow = 3;                                            ///< Saved copies of the type's times.
    float m_TravelTimeNormal = 2;
    float m_TravelTimeFast = 1;
    bool m_Active = true;                                 ///< Saved.
    int m_InhibitedCounter = 0;                           ///< Saved; inhibited while 1 or more.
    float m_TransportRadius = 1500;                       ///< Saved; ships within it go through.
    float m_TransportRadiusEffect = 2000;                 ///< Saved; within it the jump-in effects play.
    float m_ArrivingRadius = 700;                         ///< Saved; where arriving ships come out.
    std::vector<cMobileEntity*> m_ArrivingShips;          ///< Saved; ships in hyperspace whose journey ends here.
    std::vector<cSpaceEntity*> m_JumpRedirectTargetArray; ///< Saved; one target or null per empire.
    bool m_AlreadyUsed = false; ///< A group of the player came out of it; saved after the members.

    /// A group within the transport radius goes into hyperspace, its ships listed at the partner with this node's
    /// travel time; within the effect radius the jump-in effects play. Nothing happens at a node that cannot be used,
    /// for a group of another solar system, or in a level without a "HyperSpace" solar system.
    void StartJump(cGroup& group);

    /// Twice a game second: counts the listed ships down and brings out those whose time has run, mirrored through
    /// the node from where they went in, and gives their group its next order.
    uint32_t RareRefresh();

    /// Whether a ship or a group of that identifier is on its way here.
    bool IsArriving(const CString& stringID) const;

    void PlayJumpInEffect();
    void PlayJumpOutEffect();

    /// Lists a ship in hyperspace that will come out here; its death takes it off the list.
    void AddArrivingShip(cMobileEntity* ship);
    void RemoveArrivingShip(size_t index);

    /// The target to which this node sends on the groups of that empire that come out of it; null clears it, and so
    /// does the node itself. The node forgets a target that dies or changes.
    void SetJumpRedirectTarget(int empireIndex, cSpaceEntity* target);

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    // Subscription handlers, which saved games name.
    void OnShipDeath(cRoot* ship);
    void OnJumpRedirectTargetDead() {}
    void OnJumpRedirectTargetDead2(int empireIndex);

    /// Whether a subscription is the one of this node's redirect for that empire.
    bool IsRedirectOf(const cEvent& event, int empireIndex) const;

    void ResolveOtherNode();
    void FillRedirectTargets();
    void PlayEffect(int slot);
    void BringOut(cMobileEntity& ship);
    void SendOn(cGroup& group, const tVec3<float>& exit);
};

#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Vec3.h"

#include <vector>

class cGroup;
class cIASection;
class cJumpNode;
class cPlanet;
class cSpaceEntity;

/// The modes of a group's computer-player record.
enum eAIGroupMode : int
{
    AI_MODE_NONE = 0,
    AI_MODE_GUARD_POSITION = 1,
    AI_MODE_GUARD_ENTITY = 2,
    AI_MODE_PATROL = 3,
    AI_MODE_ATTACK = 4,
    AI_MODE_REFILL = 5,
    AI_MODE_GUARD_AREA = 6,
    AI_MODE_MINE_ASTEROIDS = 7,
    AI_MODE_PROBE = 8,
    AI_MODE_COLLECT_WRECKAGE = 9,
    AI_MODE_COLONIZE = 10,
    AI_MODE_INHIBIT_JUMP_NODE = 11,
    AI_MODE_SIGNAL_JUMP_NODE = 12,
    AI_MODE_MILITARY_BASE = 13,
};

/// The computer player's record of one group: its standing orders (guard, patrol, attack and the rest), how it
/// fights, and where it guards. Every group owns one and saves it inside its own record. The computer player's own
/// decisions live with the computer player; this holds the state that orders, scripts and the group read and write.
class cAIGroup : public cProduct
{
    DECLARE_PRODUCT(cAIGroup, cProduct, 133);

    /// How the group fights.
    enum eAttackMode : int
    {
        ATTACK_MODE_WATCHFUL = 0,
        ATTACK_MODE_NORMAL = 1,
        ATTACK_MODE_AGGRESSIVE = 2,
    };

    /// Which kinds of weapon the ships of a group carry.
    struct cWeaponInfo
    {
        bool m_HasWeapon = false;
        bool m_Cannon = false;
        bool m_Turret = false;
        bool m_Blaster = false;
    };

    /// A position of a patrol route.
    struct cPatrolPos
    {
        tVec3<float> m_Position{0, 0, 0};
        int m_SolarSystemID = -1;
        cJumpNode* m_JumpNode = nullptr;
    };

    cAIGroup() = default;
    explicit cAIGroup(cGroup* group) : m_OwnerGroup(group) {}

    bool IsSavedIndependently() const override { return false; }

    static cWeaponInfo GetWeaponInfo(const cGroup& group);

    /// The keys of a level section that concern the computer player; none are read yet.
    void ReadInstanceParameters(const cIASection& section) override;

    /// When the group's scenario starts: it guards where it stands.
    void Start();

    void SetMode(int mode);
    void SetAttackMode(int attackMode) { m_AttackMode = attackMode; }
    void SetGuardedEntity(cSpaceEntity* entity);
    cSpaceEntity* GetGuardedEntity() const { return m_GuardedEntity; }

    /// Whether the group stands at its present patrol position.
    bool CheckPatrolPos() const;

    /// The computer player's registries of groups forget the group, or take it again.
    void ForgetGroup();
    void RegisterGroup();

    /// The group acts alone again.
    void LeaveFleet() { m_Fleet = nullptr; }

    /// The guarded entity's destroyed event.
    void OnGuardedEntityDeath() { m_GuardedEntity = nullptr; }

    cGroup* GetGroup() const { return m_OwnerGroup; }

    cProduct* m_Fleet = nullptr;
    int m_Mode = AI_MODE_GUARD_POSITION;
    int m_AttackMode = ATTACK_MODE_AGGRESSIVE;
    int m_OrigMode = AI_MODE_GUARD_POSITION;
    bool m_PatrolMode = true; ///< 0 back and forth, 1 in a loop, 2 once; saved as a bool.
    bool m_PatrolIrany = false;
    int m_PatrolNr = 0;
    int m_EscapeTimer = 0;
    bool m_InStoryAIMode = false;
    bool m_InMoveToGuardPos = false;
    bool m_GuardPos = true;
    bool m_GuardEntity = true;
    bool m_Patrol = true;
    bool m_Attack = true;
    bool m_Refill = true;
    bool m_Scout = true;
    bool m_TargetSeek = true;
    cSpaceEntity* m_GuardedEntity = nullptr;
    cSpaceEntity* m_EscapeTargetGroup = nullptr;
    tVec3<float> m_GuardedPos{0, 0, 0};
    tVec3<float> m_GuardedEntityOffset{0, 0, 0};
    float m_GuardedDistance = 2000.0f;
    cPlanet* m_RefillPlanet = nullptr;
    bool m_ThisGroupMustDie = false;
    std::vector<cPatrolPos> m_PatrolPositions;

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    cGroup* m_OwnerGroup = nullptr; ///< Not saved: the group that owns the record gives it.
};

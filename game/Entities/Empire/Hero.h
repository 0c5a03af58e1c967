#pragma once

#include "COMMON/Factory/Product.h"
#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Core/OwnedEntity.h"

#include <vector>

class cGroup;
class cHeroSkill;
class cPlanet;
class cSpaceEntity;

/// The type definition of a hero; it adds nothing to an owned entity's.
class cBaseHero : public cBaseOwnedEntity
{
};

/// What a hero does: in its empire's pool, free, or leading one planet or one group.
enum eHeroAssignMode : int
{
    HERO_POOL = 0,
    HERO_FREE = 1,
    HERO_PLANET = 2,
    HERO_GROUP = 3,
};

/// The commands of a hero command message.
enum eHeroCommand : int
{
    HERO_COMMAND_UNASSIGN = 0,
    HERO_COMMAND_ASSIGN_TO_PLANET = 1,
    HERO_COMMAND_ASSIGN_TO_GROUP = 2,
    HERO_COMMAND_DISMISS = 3,
    HERO_COMMAND_ACCEPT_OFFER = 4,
    HERO_COMMAND_DECLINE_OFFER = 5,
};

/// A named leader of an empire. It leads at most one planet or group, and a planet or group has at most one hero.
/// Its skills, scaled by its rank, fill three modifier tables: for what it leads, for the rest of its solar system
/// and for the rest of its empire; they act only while the hero is paid, at its post, neither injured nor en route.
/// It gains experience and ranks, learns or widens a skill at certain ranks, costs upkeep, travels before a new post
/// counts, and may be injured, captured or killed when what it leads is lost.
class cHero : public cOwnedEntity
{
    DECLARE_PRODUCT(cHero, cOwnedEntity, 20);
    using cDefinition = cBaseHero;

    cHero();
    ~cHero() override;

    /// How many heroes exist, in the world or not; a walk over the heroes is saved where there are none.
    static int GetCount() { return s_Count; }

    void ReadInstanceParameters(const cIASection& section) override;
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;
    /// Its links, which a save holds apart.
    cSavedLinks SavedLinks() const;
    void StartScenario() override;

    /// Frees the hero when the owner changes or its post belongs to another empire, then stores the owner.
    void SetOwner(cEmpire* owner) override;

    // Posts.
    /// Ignored for an injured hero or a post that has a hero. The player's orders are not silent: they start a trip.
    void AssignToPlanet(cPlanet& planet, bool silent);
    void AssignToGroup(cGroup& group, bool silent);

    /// Takes the hero off its post; unless silent it travels back. A trip called back returns in the time it took.
    void Unassign(bool silent);
    void UnassignToPool();

    /// Moves the destroyed-event subscription to the given entity, or drops it.
    void SetLastAssignSpaceEntity(cSpaceEntity* entity);
    void OnLastAssignSpaceEntityDeath();

    /// The post is gone. Its own code frees the hero first where the rules say so; this only forgets the pointer.
    void OnAssignSpaceEntityDeath();

    cSpaceEntity* GetAssignSpaceEntity() const { return m_AssignSpaceEntity.Get(); }

    void StartEnroute();
    void ClearTimers();
    bool IsInjured() const { return m_InjureTime > 0.0F; }
    bool IsEnroute() const { return m_EnrouteTime > 0.0F; }
    void Injure();
    void TransferToEmpire(cEmpire& empire);

    /// The fate roll when what the hero leads is lost; the captor may be null.
    void OnAssignedEntityLost(cEmpire* captor);
    void Dismiss();

    /// Whether its modifiers act now: paid, at a post, neither injured nor en route.
    bool AreModifiersActive() const;

    // Orders, sent as game messages so that every machine runs them in one frame.
    void SendUnassign();
    void SendAssignToPlanet(const cPlanet& planet);
    void SendAssignToGroup(const cGroup& group);
    void SendDismiss();

    /// Runs one command of a hero command message; a missing target does nothing.
    void ExecuteCommand(int command, cSpaceEntity* target);

    // Experience, ranks and skills.
    void SetXP(int xp) { m_XP = xp; }
    void AddXP(int amount);
    void SetRank(int rank);
    void SetMinRank(int rank);
    void RaiseRankTo(int from, int to);
    void SetType(int type, bool reset);
    void OnRankUp();
    void RecalculateModifiers();

    // Tick, upkeep and texts.
    uint32_t Refresh();
    float GetUpkeep() const;
    CString GetInfoText() const;
    CString GetSkillsText() const;
    CString GetStatusText(int form) const;

    cHeroSkill* GetSkillRef(int index) const;
    bool HasSkill(const CString& name) const;
    int GetSkillArea(const CString& name) const;
    const std::vector<tProductPtr<cHeroSkill>>& GetSkills() const { return m_Skills; }
    void AddSkill(tProductPtr<cHeroSkill> skill);
    cSpaceEntity* GetLastAssignSpaceEntity() const { return m_LastAssignSpaceEntity.Get(); }

    int m_AssignMode = HERO_FREE;
    int m_LastAssignMode = HERO_FREE;
    /// The planet or group led; its Hero points back. Null once that is gone.
    tEntityLink<cSpaceEntity, &cHero::OnAssignSpaceEntityDeath> m_AssignSpaceEntity{this};
    int m_XP = 0;
    int m_Rank = 1;
    float m_InjureTime = 0.0F;
    float m_EnrouteTime = 0.0F;
    float m_EnrouteTimeMax = 0.0F;
    bool m_EnrouteRedirected = false; ///< Not saved.
    bool m_MainHero = false;
    float m_BaseUpkeep = 0.0F;
    float m_UpkeepMultiplier = 1.0F;
    int m_Type = 0; ///< A bit: 1, 2 or 4; 0 is no type.
    int m_TestHero = 0;
    int m_FaceType = 0;
    CString m_Head;
    CString m_DelayedAssignStringID;
    bool m_NoMoneyForUpkeep = false;
    std::vector<float> m_LocalModifiers;
    std::vector<float> m_SystemModifiers;
    std::vector<float> m_EmpireModifiers;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    void RegisterTick();
    void AssignTo(cSpaceEntity& post, int mode, bool silent);
    void ClearPostLink();
    void CheckRank();
    void UpdateRankFromXP();
    void RankUpTo(int rank);
    void WidenRandomSkill(int fromArea);
    void DrawNewSkill();
    void ReadSkills(const cIASection& section);
    void RebuildModifiersOfEmpire();
    void SendCommand(int command, const cSpaceEntity* target);
    bool BelongsToLocalPlayer() const;

    tEntityLink<cSpaceEntity, &cHero::OnLastAssignSpaceEntityDeath> m_LastAssignSpaceEntity{this};
    std::vector<tProductPtr<cHeroSkill>> m_Skills;

    static inline int s_Count = 0;
};

#pragma once

#include <array>
#include <cstddef>

class cSpaceEntity;
struct line3;

/// The ships that last stood in the lines of fire of a weapon and of the others of its owner, by identifier, the latest
/// first. Nearly every target that a weapon is offered is refused because a ship stands in the way, and nearly always
/// one that stood in the way of one of the owner's weapons shortly before. Only a hint: a ship of the list counts only
/// where it shows the line blocked as it stands now, so the list is neither saved nor part of the game's state.
class cLineOfFireBlockers
{
public:
    /// Whether one of the ships shows that the line of fire toward the target is blocked (see
    /// cBulletEntity::IsLineOfFireSurelyBlockedBy). The one that does comes first from then on.
    bool ShowBlocked(const line3& ray, const cSpaceEntity& target, const cSpaceEntity& source, int solarSystemID);

    /// Puts the entity first, and drops the one that has waited longest when the list is full.
    void Note(const cSpaceEntity& blocker);

    size_t GetCount() const { return m_Count; }

private:
    void MoveToFront(size_t index, int id);

    // More are rarely of use: the ships in the way of a ship's weapons are those before it and around its target.
    static constexpr size_t KEPT = 8;

    std::array<int, KEPT> m_IDs{};
    size_t m_Count = 0;
};

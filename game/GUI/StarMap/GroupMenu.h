#pragma once

#include "COMMON/Nomfc/CString.h"

#include <functional>
#include <vector>

class cGroup;
class cSpaceEntity;

/// The command menu of the player's selected groups: a heading that names the selection, then every command that at
/// least one selected group can carry out, under headings of formation, attack target, spy mission, diplomat
/// mission, probe and scrapping value. An item holds one action per group that qualifies, so that picking it orders
/// them all; every order leaves as a game message through the group's senders.
class cGroupMenu
{
public:
    struct cItem
    {
        CString m_Text;                               ///< In text markup; the current setting is highlighted.
        std::vector<std::function<void()>> m_Actions; ///< Empty for a heading, which cannot be picked.

        bool IsHeading() const { return m_Actions.empty(); }
    };

    /// The selection in its order; entries that are not groups of the player's empire add nothing. `move` starts the
    /// map's move order, which the move item runs once however many groups qualify.
    cGroupMenu(const std::vector<cSpaceEntity*>& selection, std::function<void()> move);

    /// The first entry is a group of the player's with ships, which the player may command or which a trader leads.
    bool ShouldOpen() const { return m_ShouldOpen; }

    const std::vector<cItem>& GetItems() const { return m_Items; }

    /// Runs the actions of an item that is not a heading.
    void Pick(size_t index) const;

private:
    void AddHeading();
    void AddPlainCommands();
    void AddFormations();
    void AddAttackTargets();
    void AddSpyMissions();
    void AddDiplomatMissions();
    void AddProbeAndValue();

    /// An item with the order for every own group that the test passes, if any does. An order reaches only a group
    /// that still lives when the item is picked.
    template <class Test, class Order> void AddForGroups(const CString& text, Test passes, Order order);

    std::vector<cGroup*> m_Groups; ///< The own groups of the selection, in its order.
    size_t m_SelectionCount = 0;
    std::function<void()> m_Move;
    std::vector<cItem> m_Items;
    bool m_ShouldOpen = false;
};

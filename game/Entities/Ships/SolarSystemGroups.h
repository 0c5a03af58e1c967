#pragma once

#include "COMMON/Math/Vec3.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

class cGroup;
class cShip;

/// The groups of one solar system in a flat list, each with a box around the centres of its ships and the largest
/// radius among them. A ray reads the list in place of the groups, and passes over a group whose ships it cannot meet
/// without touching the group or its ships.
///
/// The box only grows as ships move, join or change their size, and the group's size tick measures it afresh, so
/// it holds every ship of the group at every moment. Every group stands in exactly one list, that of its solar-system
/// index (-1 included), from its construction to its end.
class cSolarSystemGroups
{
public:
    /// A group holds no more than this many ships unless a fault adds them; beyond it, only the box holds them. A ray
    /// reads the ships eight at a time.
    static constexpr size_t SHIPS_HELD = 8;
    static_assert(SHIPS_HELD == 8);

    /// Ships' centres and radii as the ships last told them, a column for each number.
    struct cShipSpheres
    {
        std::array<float, SHIPS_HELD> m_X{};
        std::array<float, SHIPS_HELD> m_Y{};
        std::array<float, SHIPS_HELD> m_Z{};
        std::array<float, SHIPS_HELD> m_Radius{};
        std::array<const cShip*, SHIPS_HELD> m_Ship{};

        tVec3<float> CentreAt(size_t slot) const { return {m_X[slot], m_Y[slot], m_Z[slot]}; }
        void Set(size_t slot, const tVec3<float>& centre, float radius);
    };

    struct cEntry
    {

        // What a ray reads first: a sphere around the box, whose radius the ships' radius widens.
        tVec3<float> m_Centre{0, 0, 0}; ///< Of the box.
        float m_Spread = 0;             ///< From the centre to a corner of the box, or more.
        float m_Reach = 0;              ///< The spread and the largest of the ships' radii, or more.
        bool m_HasShips = false;        ///< Without ships the rest means nothing.
        bool m_AllShipsHeld = true;     ///< Every ship of the group stands in m_Ships.
        uint8_t m_ShipCount = 0;
        cGroup* m_Group = nullptr;
        /// The ships that have stood in the group since it was last measured, as they stand now.
        cShipSpheres m_Ships;

        tVec3<float> m_Low{0, 0, 0};  ///< Of the ships' centres.
        tVec3<float> m_High{0, 0, 0}; ///< Of the ships' centres.
        float m_ShipRadius = 0;       ///< The largest of the ships' radii.

        /// Whether the sphere has grown.
        bool Include(const cShip& ship);

    private:
        bool Grow(const tVec3<float>& centre, float radius);
        void UpdateSphere();
    };

    /// Slots in a block: a ray looks at the sphere of a block before the slots in it.
    static constexpr size_t BLOCK = 8;
    static_assert(BLOCK == 8);

    /// What a ray reads of every entry, copied beside the entries slot for slot, so that the first pass over a solar
    /// system with many groups reads a few bytes of each instead of a whole entry: a column for each number, so that it
    /// reads them eight at a time. An entry without ships has the reach NO_SHIPS, and so have the slots after the last
    /// entry up to the end of its block, which the columns hold too.
    struct cReaches
    {
        /// Lower than the reach of any ship that a ray can meet.
        static constexpr float NO_SHIPS = -std::numeric_limits<float>::infinity();

        std::vector<float> m_X;
        std::vector<float> m_Y;
        std::vector<float> m_Z;
        std::vector<float> m_Reach;

        size_t size() const { return m_Count; }
        void Set(size_t slot, const cEntry& entry);
        void Add();
        /// Moves the last slot into the slot.
        void MoveLastTo(size_t slot);
        void RemoveLast();

    private:
        void Clear(size_t slot);

        size_t m_Count = 0;
    };

    /// A sphere for each block of slots, the first block from slot 0: it holds the sphere of the reach of each slot of
    /// the block that has ships, and is NO_SHIPS when none has. The spheres only grow as the slots' reaches grow or
    /// other entries move into the block; the list lays its entries out afresh from time to time, so that the blocks
    /// hold groups that stand near each other. The columns hold whole eights of blocks, the last ones NO_SHIPS.
    struct cBlocks
    {
        std::vector<float> m_X;
        std::vector<float> m_Y;
        std::vector<float> m_Z;
        std::vector<float> m_Reach;

        size_t size() const { return m_Count; }
        /// Grows the block's sphere to hold the slot's reach.
        void Include(size_t block, const cReaches& reaches, size_t slot);
        /// The smallest sphere about the middle of the block's slots that holds them all.
        void Fit(size_t block, const cReaches& reaches);
        /// As many blocks as the slots fill, each a sphere of nothing yet.
        void Resize(size_t slots);

    private:
        size_t m_Count = 0;
    };

    /// Where a group's entry stands; the group keeps it for the list.
    struct cPlace
    {
        static constexpr int NOT_FILED = -1;

        int m_List = NOT_FILED; ///< The solar-system index + 1.
        size_t m_Slot = 0;
    };

    /// The list of a solar-system index of the running world, -1 too.
    static cSolarSystemGroups& Of(int solarSystemID);

    /// Forgets every list, as a world does at its end.
    static void ClearAll();

    /// In no order that anything may rely on: a removal moves the last entry into the gap.
    const std::vector<cEntry>& GetEntries() const { return m_Entries; }

    /// Those of the entries, slot for slot.
    const cReaches& GetReaches() const { return m_Reaches; }

    /// Those of the blocks of slots.
    const cBlocks& GetBlocks() const { return m_Blocks; }

    /// Puts the group into the list of its present solar-system index, out of any other, and measures its ships.
    static void File(cGroup& group);

    /// Out of its list, at the group's end.
    static void Withdraw(cGroup& group);

    /// Grows the group's box to the ship's present centre and radius: after a ship has joined, moved or resized.
    static void IncludeShip(cGroup& group, const cShip& ship);

    /// The box of the group's ships as they stand now.
    static void Measure(cGroup& group);

private:
    static cEntry* Find(const cGroup& group);
    /// The list that holds the group's entry; null when it has none.
    static cSolarSystemGroups* ListOf(const cGroup& group);
    /// Copies what the entry in the slot now holds for rays.
    void Publish(size_t slot);
    /// Lays the entries out anew, so that each block holds groups that stand near each other, and fits the blocks'
    /// spheres to them.
    void Arrange();

    std::vector<cEntry> m_Entries;
    cReaches m_Reaches;
    cBlocks m_Blocks;
    /// Since the entries were last laid out. When every group has been measured once more on average, the blocks have
    /// grown with the groups' moves for about as long as the groups' own boxes.
    size_t m_MeasuresSinceArranged = 0;
};

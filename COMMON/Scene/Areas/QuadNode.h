#pragma once

#include "COMMON/Datatypes/Array.h"

#include <cstdint>
#include <optional>

class cModel;
class cQuadTreeNode;

/// The cells x0 <= x < x1, y0 <= y < y1 of a quad tree.
struct cCellRange
{
    bool operator==(const cCellRange&) const = default;
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }

    template <class Visit> void ForEach(Visit visit) const
    {
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
                visit(x, y);
        }
    }

    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

/// The room that models take up beyond the cells that they are filed in.
struct cQuadExtent
{
    bool operator==(const cQuadExtent&) const = default;
    cQuadExtent Including(const cQuadExtent& other) const;

    float m_LowestZ = 0;
    float m_HighestZ = 0;
    float m_Reach = 0; ///< No point of a model's sphere is farther than this from any point of its box.
};

/// A quad tree's record of a model, as it was when last filed.
struct cQuadEntry
{
    cModel* m_Model = nullptr;
    cCellRange m_Cells;
    cQuadExtent m_Extent;
    bool m_HasMoved = false;
    uint32_t m_LastWalk = 0; ///< Keeps a model of several cells from being drawn for each.
};

/// One cell of a quad tree: the models whose boxes overlap it.
class cQuadNode
{
public:
    void SetParent(cQuadTreeNode& parent) { m_Parent = &parent; }

    void AddModel(cQuadEntry& entry);
    void RemoveModel(cQuadEntry& entry);
    const tArray<cQuadEntry*>& GetEntries() const { return m_Entries; }

    /// For a model that has moved or grown within the cell.
    void MakeRoomFor(const cQuadEntry& entry);

    /// Nothing for an empty cell.
    std::optional<cQuadExtent> GetZRange() const;

private:
    cQuadTreeNode* m_Parent = nullptr;
    tArray<cQuadEntry*> m_Entries;
};

#pragma once

#include "COMMON/Math/Box3.h"
#include "COMMON/Scene/Areas/QuadTreeNode.h"
#include "COMMON/Scene/Cameras/Visibility.h"

#include <unordered_map>

class cCamera;

/// Culls a scene's models in whole blocks of a grid over the ground plane. It lets through just those that would pass
/// their own test, each once. Models that reach beyond the grid are left to test themselves.
class cQuadTree
{
public:
    /// Throws unless the grid has a cell and covers some ground.
    cQuadTree(int columns, int rows, const box3& bounds);
    cQuadTree(const cQuadTree&) = delete;
    cQuadTree& operator=(const cQuadTree&) = delete;

    /// None of the three looks at the model: one that came or moved is filed by the next Collect.
    void AddModel(cModel& model);
    void RemoveModel(cModel& model);
    void MoveModel(cModel& model);

    /// Has the models in view draw themselves, or only their debug hulls.
    void Collect(cCamera& camera, bool boundsOnly);

    /// The cells that the box overlaps.
    cCellRange GetCellRange(const box3& box) const;

private:
    friend class cQuadTreeNode;

    cQuadNode& GetCell(int x, int y) { return m_Cells[static_cast<size_t>(y) * m_Columns + x]; }
    tVec2<float> GetCellCorner(int x, int y) const;
    bool Covers(const box3& box) const;

    void Refile(cQuadEntry& entry);
    void AddToRange(cQuadEntry& entry);
    void RemoveFromRange(cQuadEntry& entry);
    void Walk(const cQuadTreeNode& node, cCamera& camera, bool boundsOnly);
    void Submit(const tArray<cQuadEntry*>& entries, cCamera& camera, eVisibility hint, bool boundsOnly) const;

    int m_Columns;
    int m_Rows;
    box3 m_Bounds;
    tVec2<float> m_CellSize;
    std::vector<cQuadNode> m_Cells;
    std::unique_ptr<cQuadTreeNode> m_Root;

    std::unordered_map<const cModel*, cQuadEntry> m_Entries; ///< For lookups only.
    tArray<cQuadEntry*> m_Moved;
    tArray<cQuadEntry*> m_Strays; ///< Those in no cell.
    uint32_t m_WalkCount = 0;
};

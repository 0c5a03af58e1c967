#pragma once

#include "COMMON/Math/Sphere3.h"
#include "COMMON/Scene/Areas/QuadNode.h"

#include <memory>
#include <vector>

class cQuadTree;

/// A block of a quad tree's cells: one cell, or the up to four blocks that its halves along each axis make.
class cQuadTreeNode
{
public:
    /// Builds the blocks below it too.
    cQuadTreeNode(cQuadTree& tree, const cCellRange& cells, cQuadTreeNode* parent);

    const cCellRange& GetCells() const { return m_Cells; }
    const std::vector<std::unique_ptr<cQuadTreeNode>>& GetChildren() const { return m_Children; }

    /// It holds the sphere of every model in the block, so what is true of it in a view is true of them all.
    const sphere3& GetSphere() const { return m_Sphere; }

    /// After a model has come, and after one has gone. Both pass a change up the tree.
    void GrowZ(const cQuadExtent& extent);
    void RecomputeZ();

private:
    void SetExtent(const cQuadExtent& extent);

    cQuadTreeNode* m_Parent;
    const cQuadNode* m_LeafCell = nullptr;
    std::vector<std::unique_ptr<cQuadTreeNode>> m_Children;
    cCellRange m_Cells;
    tVec2<float> m_Min;
    tVec2<float> m_Max;
    cQuadExtent m_Extent;
    sphere3 m_Sphere;
};

#include "COMMON/Scene/Areas/QuadTreeNode.h"

#include "COMMON/Scene/Areas/QuadTree.h"

cQuadTreeNode::cQuadTreeNode(cQuadTree& tree, const cCellRange& cells, cQuadTreeNode* parent)
    : m_Parent(parent),
      m_Cells(cells),
      m_Min(tree.GetCellCorner(cells.x0, cells.y0)),
      m_Max(tree.GetCellCorner(cells.x1, cells.y1))
{
    SetExtent({});

    const auto [x0, y0, x1, y1] = cells;
    if (x1 - x0 == 1 && y1 - y0 == 1)
    {
        cQuadNode& cell = tree.GetCell(x0, y0);
        cell.SetParent(*this);
        m_LeafCell = &cell;
        return;
    }

    // A block one cell wide or high is only halved along the other axis, so that every cell has a leaf.
    const int mx = x1 - x0 > 1 ? (x0 + x1) / 2 : x1;
    const int my = y1 - y0 > 1 ? (y0 + y1) / 2 : y1;
    const cCellRange quarters[] = {{x0, y0, mx, my}, {mx, y0, x1, my}, {x0, my, mx, y1}, {mx, my, x1, y1}};
    for (const cCellRange& quarter : quarters)
    {
        if (!quarter.IsEmpty())
            m_Children.push_back(std::make_unique<cQuadTreeNode>(tree, quarter, this));
    }
}

void cQuadTreeNode::SetExtent(const cQuadExtent& extent)
{
    m_Extent = extent;
    const box3 box{{m_Min, extent.m_LowestZ}, {m_Max, extent.m_HighestZ}};
    m_Sphere = {box.Center(), Distance(box.Center(), box.min) + extent.m_Reach};
}

void cQuadTreeNode::GrowZ(const cQuadExtent& extent)
{
    const cQuadExtent grown = m_Extent.Including(extent);
    if (grown == m_Extent)
        return;
    SetExtent(grown);
    if (m_Parent)
        m_Parent->GrowZ(grown);
}

void cQuadTreeNode::RecomputeZ()
{
    cQuadExtent extent = m_LeafCell ? m_LeafCell->GetZRange().value_or(m_Extent) : m_Children.front()->m_Extent;
    for (const auto& child : m_Children)
        extent = extent.Including(child->m_Extent);
    if (extent == m_Extent)
        return;
    SetExtent(extent);
    if (m_Parent)
        m_Parent->RecomputeZ();
}

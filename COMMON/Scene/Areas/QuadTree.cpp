#include "COMMON/Scene/Areas/QuadTree.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"

#include <algorithm>

cQuadTree::cQuadTree(int columns, int rows, const box3& bounds) : m_Columns(columns), m_Rows(rows), m_Bounds(bounds)
{
    const tVec3<float> size = bounds.Size();
    if (columns < 1 || rows < 1)
        throw cException("A quad tree must have at least one cell");
    if (!(size.x > 0 && size.y > 0))
        throw cException("A quad tree must cover some ground");

    m_CellSize = {size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
    m_Cells.resize(static_cast<size_t>(columns) * rows);
    m_Root = std::make_unique<cQuadTreeNode>(*this, cCellRange{0, 0, columns, rows}, nullptr);
}

void cQuadTree::AddModel(cModel& model)
{
    const auto [entry, isNew] = m_Entries.try_emplace(&model);
    if (!isNew)
        return;
    entry->second.m_Model = &model;
    AddToRange(entry->second);
    MoveModel(model);
}

void cQuadTree::RemoveModel(cModel& model)
{
    const auto entry = m_Entries.find(&model);
    if (entry == m_Entries.end())
        return;
    if (entry->second.m_HasMoved)
        m_Moved.Remove(&entry->second, true);
    RemoveFromRange(entry->second);
    m_Entries.erase(entry);
}

void cQuadTree::MoveModel(cModel& model)
{
    const auto entry = m_Entries.find(&model);
    if (entry != m_Entries.end() && !std::exchange(entry->second.m_HasMoved, true))
        m_Moved.Add(&entry->second);
}

tVec2<float> cQuadTree::GetCellCorner(int x, int y) const
{
    return {m_Bounds.min.x + static_cast<float>(x) * m_CellSize.x,
            m_Bounds.min.y + static_cast<float>(y) * m_CellSize.y};
}

bool cQuadTree::Covers(const box3& box) const
{
    return box.min.x >= m_Bounds.min.x && box.max.x <= m_Bounds.max.x && box.min.y >= m_Bounds.min.y &&
           box.max.y <= m_Bounds.max.y;
}

cCellRange cQuadTree::GetCellRange(const box3& box) const
{
    const auto toCell = [](float offset, float cellSize, int64_t beyond, int count) {
        return static_cast<int>(std::clamp<int64_t>(FloatToInt(offset / cellSize) + beyond, 0, count));
    };

    const tVec3<float> low = box.min - m_Bounds.min;
    const tVec3<float> high = box.max - m_Bounds.min;
    return {toCell(low.x, m_CellSize.x, 0, m_Columns), toCell(low.y, m_CellSize.y, 0, m_Rows),
            toCell(high.x, m_CellSize.x, 1, m_Columns), toCell(high.y, m_CellSize.y, 1, m_Rows)};
}

void cQuadTree::Refile(cQuadEntry& entry)
{
    cModel& model = *entry.m_Model;
    const box3 box = model.GetHullBox();
    const cCellRange cells = Covers(box) && model.CanBeCulled() ? GetCellRange(box) : cCellRange{};

    entry.m_HasMoved = false;
    entry.m_Extent = {box.min.z, box.max.z, box.Size().Length() / 2 + model.GetHullSphere().radius};
    if (cells == entry.m_Cells)
    {
        cells.ForEach([&](int x, int y) { GetCell(x, y).MakeRoomFor(entry); });
        return;
    }
    RemoveFromRange(entry);
    entry.m_Cells = cells;
    AddToRange(entry);
}

void cQuadTree::AddToRange(cQuadEntry& entry)
{
    if (entry.m_Cells.IsEmpty())
        m_Strays.Add(&entry);
    entry.m_Cells.ForEach([&](int x, int y) { GetCell(x, y).AddModel(entry); });
}

void cQuadTree::RemoveFromRange(cQuadEntry& entry)
{
    if (entry.m_Cells.IsEmpty())
        m_Strays.Remove(&entry, false);
    entry.m_Cells.ForEach([&](int x, int y) { GetCell(x, y).RemoveModel(entry); });
}

void cQuadTree::Collect(cCamera& camera, bool boundsOnly)
{
    for (cQuadEntry* entry : m_Moved)
        Refile(*entry);
    m_Moved.RemoveAll();

    ++m_WalkCount;
    Walk(*m_Root, camera, boundsOnly);
    Submit(m_Strays, camera, eVisibility::Partly, boundsOnly);
}

void cQuadTree::Walk(const cQuadTreeNode& node, cCamera& camera, bool boundsOnly)
{
    const eVisibility visibility = camera.ClassifySphere(node.GetSphere());
    if (visibility == eVisibility::Outside)
        return;

    if (visibility == eVisibility::Inside || node.GetChildren().empty())
    {
        node.GetCells().ForEach(
            [&](int x, int y) { Submit(GetCell(x, y).GetEntries(), camera, visibility, boundsOnly); });
        return;
    }
    for (const auto& child : node.GetChildren())
        Walk(*child, camera, boundsOnly);
}

void cQuadTree::Submit(const tArray<cQuadEntry*>& entries, cCamera& camera, eVisibility hint, bool boundsOnly) const
{
    for (cQuadEntry* entry : entries)
    {
        if (std::exchange(entry->m_LastWalk, m_WalkCount) == m_WalkCount)
            continue;
        if (boundsOnly)
            entry->m_Model->DrawBounds(camera, hint);
        else
            entry->m_Model->Draw(camera, hint);
    }
}

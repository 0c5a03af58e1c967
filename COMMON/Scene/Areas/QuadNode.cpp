#include "COMMON/Scene/Areas/QuadNode.h"

#include "COMMON/Scene/Areas/QuadTreeNode.h"

cQuadExtent cQuadExtent::Including(const cQuadExtent& other) const
{
    return {std::min(m_LowestZ, other.m_LowestZ), std::max(m_HighestZ, other.m_HighestZ),
            std::max(m_Reach, other.m_Reach)};
}

void cQuadNode::AddModel(cQuadEntry& entry)
{
    m_Entries.Add(&entry);
    MakeRoomFor(entry);
}

void cQuadNode::MakeRoomFor(const cQuadEntry& entry)
{
    m_Parent->GrowZ(entry.m_Extent);
}

void cQuadNode::RemoveModel(cQuadEntry& entry)
{
    m_Entries.Remove(&entry, true);
    m_Parent->RecomputeZ();
}

std::optional<cQuadExtent> cQuadNode::GetZRange() const
{
    std::optional<cQuadExtent> extent;
    for (const cQuadEntry* entry : m_Entries)
        extent = extent ? extent->Including(entry->m_Extent) : entry->m_Extent;
    return extent;
}

#include "COMMON/Scene/Passes/OcclusionMarker.h"

#include "COMMON/Scene/Passes/OcclusionMarkerQueue.h"

bool cOcclusionMarker::IsVisible() const
{
    if (m_Queue)
        m_Queue->CollectResults();
    return m_Visible;
}

void cOcclusionMarker::SetVisible(bool visible)
{
    Withdraw();
    m_Visible = visible;
}

void cOcclusionMarker::Withdraw()
{
    if (m_Queue)
        m_Queue->Withdraw(*this);
    m_Queue = nullptr;
    m_Entries = 0;
}

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Scene/Passes/RenderPass.h"

#include <algorithm>
#include <vector>

/// The free passes of one class. It keeps all that recent frames have needed, so that a steady frame allocates
/// nothing however large it is, and in time gives back what a burst left beyond `Reserve`.
template <class Pass, size_t Reserve> class tPassPool : public tSingleton<tPassPool<Pass, Reserve>>
{
public:
    static constexpr int DRAWS_BETWEEN_TRIMS = 1000;

    tPassHandle<Pass> Take()
    {
        if (m_Free.empty())
            m_Free.push_back(std::make_unique<Pass>());
        tPassHandle<Pass> pass(m_Free.back().release());
        m_Free.pop_back();
        m_FewestFree = std::min(m_FewestFree, m_Free.size());
        return pass;
    }

    /// A pass that outlives the pool, at the program's end, is destroyed.
    static void Recycle(std::unique_ptr<Pass> pass)
    {
        if (tPassPool* pool = tPassPool::GetIfExists())
            pool->m_Free.push_back(std::move(pass));
    }

    void OnSceneDrawn()
    {
        if (++m_DrawCount < DRAWS_BETWEEN_TRIMS)
            return;
        if (m_Free.size() > Reserve)
            m_Free.resize(std::max(Reserve, m_Free.size() - m_FewestFree));
        m_FewestFree = m_Free.size();
        m_DrawCount = 0;
    }

    size_t GetFreeCount() const { return m_Free.size(); }

private:
    std::vector<std::unique_ptr<Pass>> m_Free;
    size_t m_FewestFree = 0; ///< Since the last trim: so many were never needed.
    int m_DrawCount = 0;
};

class cRenderPassIndexedPrimitive;
class cRenderPassObj;

using cPrimitivePassPool = tPassPool<cRenderPassIndexedPrimitive, 4096>;
using cObjectPassPool = tPassPool<cRenderPassObj, 2048>;

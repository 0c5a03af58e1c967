#include "COMMON/Scene/Passes/PassGroups.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "COMMON/Scene/Passes/PassPool.h"
#include "COMMON/Scene/Passes/PassStateCache.h"
#include "COMMON/Scene/Passes/RenderPassIndexedPrimitive.h"
#include "COMMON/Scene/Passes/RenderPassObj.h"
#include "COMMON/Scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace
{

/// In a large scene, the objects have left the processor's cache by the time that their passes are drawn.
constexpr size_t PREFETCH_DISTANCE = 6;

int GroupOf(const cMaterialPass& pass)
{
    const int group = std::clamp(pass.RenderEffect, 0, cPassGroups::GROUP_COUNT - 1);
    const bool blends = pass.AlphaBlendEnable && pass.SrcBlend != eBlend::Zero && pass.DestBlend != eBlend::Zero;
    return group == cPassGroups::DEFAULT_GROUP && blends ? cPassGroups::BLENDED_GROUP : group;
}

bool ComparePassDepth(const tPassHandle<>& a, const tPassHandle<>& b)
{
    return a->m_Depth == b->m_Depth ? a->GetRunningNumber() < b->GetRunningNumber() : a->m_Depth > b->m_Depth;
}

} // namespace

void cPassGroups::Add(tPassHandle<> pass)
{
    if (std::isnan(pass->m_Depth))
        pass->m_Depth = 0;
    const int group = GroupOf(pass->GetMaterialPass());
    m_Groups[group].push_back(std::move(pass));
}

void cPassGroups::RemovePassesOf(const c3dRoot& object)
{
    for (auto& group : m_Groups)
        std::erase_if(group, [&](const tPassHandle<>& pass) { return pass->DependsOn(object); });
}

void cPassGroups::Sort()
{
    std::ranges::sort(m_Groups[BLENDED_GROUP], ComparePassDepth);
}

void cPassGroups::Draw(cScene& scene)
{
    cPassStateCache cache;
    cBackdrop& backdrop = scene.GetBackdrop();
    const bool isPutBack = backdrop.PutBack(m_Groups[BACKDROP_GROUP]);
    // A colour clear that waits for the first draw is not made where the sky draws over every pixel of it.
    if (!isPutBack && cGfxApi::Device && cSkyBox::CoversView(m_Groups[BACKDROP_GROUP]))
        cGfxApi::Device->WillCover();
    for (size_t number = isPutBack ? BACKDROP_GROUP + 1 : 0; number < m_Groups.size(); ++number)
    {
        const auto& group = m_Groups[number];
        for (size_t i = 0; i < group.size(); ++i)
        {
            if (i + PREFETCH_DISTANCE < group.size())
                group[i + PREFETCH_DISTANCE]->PrefetchInputs();
            group[i]->Draw(scene, cache);
        }
        if (number == BACKDROP_GROUP)
            backdrop.Keep();
    }
    Clear();
    cPrimitivePassPool::Get().OnSceneDrawn();
    cObjectPassPool::Get().OnSceneDrawn();
}

void cPassGroups::Clear()
{
    // Backwards, so that the next frame takes the passes in the same order and finds its way through memory again.
    for (auto& group : m_Groups | std::views::reverse)
    {
        while (!group.empty())
            group.pop_back();
    }
}

#include "game/GUI/DesignAreas/DesignAreas.h"

#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GuiHelper.h"

#include <algorithm>

cDesignAreas::cDesignAreas()
{
    AnimTimerServer().Add(MakeCallback<&cDesignAreas::Refresh>(this), CHANNEL_ANIM_60HZ);
}

cDesignAreas::~cDesignAreas()
{
    AnimTimerServer().RemoveAll(this);
}

uint32_t cDesignAreas::Refresh()
{
    if (!IsSuspended())
    {
        for (const std::unique_ptr<cDesignArea>& area : m_Areas)
            area->Update();
    }
    return 0;
}

void cDesignAreas::Draw()
{
    const bool suspended = IsSuspended();
    for (const std::unique_ptr<cDesignArea>& area : m_Areas)
    {
        if (suspended)
            area->HideModels();
        else
            area->Draw();
    }
}

bool cDesignAreas::IsSuspended() const
{
    if (!m_Enabled)
        return true;
    if (const cGuiHelper* helper = cGuiHelper::GetIfExists(); helper && helper->IsStarmapAnimating())
        return true;
    const cVelloc* velloc = cVelloc::Get();
    return velloc && std::ranges::any_of(SUSPENDING_SCREENS, [&](std::string_view name) {
               const cVellocScreen* screen = velloc->FindScreen(name);
               return screen && screen->m_Active;
           });
}

void cDesignAreas::ActivateArea(std::string_view name)
{
    for (const std::unique_ptr<cDesignArea>& area : m_Areas)
    {
        if (area->m_Name == name)
            area->m_Active = true;
    }
}

void cDesignAreas::DeactivateArea(std::string_view name)
{
    for (const std::unique_ptr<cDesignArea>& area : m_Areas)
    {
        if (area->m_Name == name)
            area->m_Active = false;
    }
}

void cDesignAreas::RemoveArea(std::string_view name)
{
    const auto found = std::ranges::find_if(m_Areas, [&](const auto& area) { return area->m_Name == name; });
    if (found == m_Areas.end())
        return;
    *found = std::move(m_Areas.back());
    m_Areas.pop_back();
}

void cDesignAreas::RemoveAll()
{
    m_Areas.clear();
}

cDesignArea& cDesignAreas::Add(std::unique_ptr<cDesignArea> area)
{
    return *m_Areas.emplace_back(std::move(area));
}

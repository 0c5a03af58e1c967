#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/StarMap/GroupMenu.h"
#include "game/GUI/StarMap/StarMap.h"

// The command menu of the selected groups, shown in the map's pop-up menu at the mouse. Headings cannot be chosen;
// a chosen command is carried out when the menu closes on it.

namespace
{
constexpr const char* MENU_CONTROL = "EntityPopupMenu";
}

void cStarmapScreen::OpenEntityMenu()
{
    auto* popup = m_Screen ? m_Screen->FindControl<cVellocPopupMenu>(MENU_CONTROL) : nullptr;
    if (!popup)
        return;
    std::vector<cSpaceEntity*> selection;
    for (cSpaceEntity* entry : m_Selection)
        selection.push_back(entry);
    m_GroupMenu = std::make_unique<cGroupMenu>(selection, [this] { OnMoveKey(); });
    popup->Clear();
    for (const cGroupMenu::cItem& item : m_GroupMenu->GetItems())
        popup->AddItem(item.m_Text, item.IsHeading());
    if (!m_GroupMenu->ShouldOpen())
        return;
    popup->SetEvent(cEvent::Make<&cStarmapScreen::OnEntityMenuClosed>(EventMenuClosed, this));
    const tVec2<float> mouse = MouseState().m_Position;
    popup->Open(mouse.x, mouse.y);
}

bool cStarmapScreen::IsEntityMenuOpen() const
{
    const auto* popup = m_Screen ? m_Screen->FindControl<cVellocPopupMenu>(MENU_CONTROL) : nullptr;
    return popup && popup->IsOpen();
}

void cStarmapScreen::OnEntityMenuClosed()
{
    auto* popup = m_Screen ? m_Screen->FindControl<cVellocPopupMenu>(MENU_CONTROL) : nullptr;
    if (!popup || !m_GroupMenu)
        return;
    // The menu is emptied first: an order may change the selection, which builds the next one.
    const std::unique_ptr<cGroupMenu> menu = std::move(m_GroupMenu);
    const int chosen = popup->m_Selected;
    popup->Clear();
    if (chosen >= 0)
        menu->Pick(static_cast<size_t>(chosen));
}

#include "game/GUI/EntityMenu.h"

#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Reflection/Events/Event.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"

cEntityMenu::cEntityMenu()
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* starmap = velloc ? velloc->FindScreen("Starmap") : nullptr;
    m_Menu = starmap ? starmap->FindControl<cVellocPopupMenu>("EntityPopupMenu") : nullptr;
    if (m_Menu)
        m_Menu->SetEvent(cEvent::Make<&cEntityMenu::OnMenuClosed>(EventMenuClosed, this));
}

void cEntityMenu::Clear()
{
    if (m_Menu)
        m_Menu->Clear();
    m_RowActions.clear();
    m_Open = false;
}

void cEntityMenu::AddItem(const CString& text, std::vector<cAction> actions)
{
    if (m_Menu)
        m_Menu->AddItem(text, actions.empty());
    m_RowActions.push_back(std::move(actions));
}

void cEntityMenu::Open(cAction onCancel)
{
    if (!m_Menu)
        return;
    m_OnCancel = std::move(onCancel);
    m_Open = true;
    m_Menu->m_Selected = cVellocPopupMenu::NO_ITEM;
    m_Menu->Open(MouseState().m_Position.x, MouseState().m_Position.y);
    cVelloc::Get()->SetFocus(m_Menu);
}

void cEntityMenu::Close()
{
    m_OnCancel = {};
    Clear();
    if (m_Menu)
        m_Menu->Close();
}

void cEntityMenu::OnMenuClosed()
{
    m_Open = false;
    const int chosen = m_Menu ? m_Menu->m_Selected : cVellocPopupMenu::NO_ITEM;
    // The actions may add rows or close the menu: they run from a list of their own, and the clear that follows
    // removes whatever they added.
    std::vector<cAction> actions;
    if (chosen >= 0 && static_cast<size_t>(chosen) < m_RowActions.size())
        actions = m_RowActions[static_cast<size_t>(chosen)];
    const cAction cancel = std::exchange(m_OnCancel, {});
    for (const cAction& action : actions)
        action();
    if (actions.empty() && cancel)
        cancel();
    Clear();
}

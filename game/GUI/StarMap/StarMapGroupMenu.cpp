#include "game/GUI/EntityMenu.h"
#include "game/GUI/StarMap/GroupMenu.h"
#include "game/GUI/StarMap/StarMap.h"

// The command menu of the selected groups, in the entity menu at the mouse. It is filled even when it stays shut, so
// that it never shows the rows of an earlier selection.

void cStarmapScreen::OpenEntityMenu()
{
    std::vector<cSpaceEntity*> selection;
    for (cSpaceEntity* entry : m_Selection)
        selection.push_back(entry);
    const cGroupMenu menu(selection, [this] { OnMoveKey(); });
    cEntityMenu& window = cEntityMenu::Get();
    window.Clear();
    for (const cGroupMenu::cItem& item : menu.GetItems())
        window.AddItem(item.m_Text, item.m_Actions);
    if (menu.ShouldOpen())
        window.Open();
}

bool cStarmapScreen::IsEntityMenuOpen() const
{
    return cEntityMenu::Exists() && cEntityMenu::Get().IsOpen();
}

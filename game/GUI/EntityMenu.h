#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <functional>
#include <vector>

class cVellocPopupMenu;

/// The pop-up menu that the star map opens at the mouse for an entity: rows of text, each with the actions that
/// choosing it runs. A row without actions is a heading, which cannot be chosen. Every way of closing the menu deletes
/// its rows and their actions.
class cEntityMenu : public cRoot, public tSingleton<cEntityMenu>
{
public:
    using cAction = std::function<void()>;

    /// Binds the star map's control "EntityPopupMenu"; without one the menu never opens.
    cEntityMenu();

    void Clear();
    void AddItem(const CString& text, std::vector<cAction> actions);
    /// Opens at the mouse with the keyboard focus; the cancel action runs if the menu closes without a choice.
    void Open(cAction onCancel = {});
    void Close();
    bool IsOpen() const { return m_Open; }

    void OnMenuClosed();

private:
    cVellocPopupMenu* m_Menu = nullptr;
    std::vector<std::vector<cAction>> m_RowActions;
    cAction m_OnCancel;
    bool m_Open = false;
};

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"

#include <functional>

class cVellocEditField;

/// The small window of the online lobby that asks for the name of a new room. Enter with a name closes it and hands
/// the name to its taker; it has no cancel, and Escape in its field only puts the proposed name back.
class cGSRoomName : public cGameScreen, public tSingleton<cGSRoomName>
{
public:
    cGSRoomName();

    /// Shows the window with the proposed name and the focus in the field. Room names, the proposed one and the one
    /// handed on, are UTF-8, as the lobby keeps them.
    void Open(const CString& proposed);

    /// Who creates the room of the name accepted; the start screen.
    std::function<void(const CString& name)> m_CreateRoom;

private:
    void OnEnter();
    void KeepFocus();

    cVellocEditField* m_Field = nullptr;
};

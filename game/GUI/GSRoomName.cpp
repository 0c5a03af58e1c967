#include "game/GUI/GSRoomName.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/Lobby/LobbyRecords.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Velloc.h"

cGSRoomName::cGSRoomName() : cGameScreen("GSRoomName")
{
    m_Field = RequireControl<cVellocEditField>("RoomNameField");
    BindControl<&cGSRoomName::OnEnter>("RoomNameField", EventValueChanged);
    BindHotKey<&cGSRoomName::OnEnter>("Enter", EventKeyPressed);
    BindScreen<&cGSRoomName::KeepFocus>(EventDraw);
}

void cGSRoomName::Open(const CString& proposed)
{
    if (!m_Field)
        return;
    // The text set is also what Escape goes back to.
    m_Field->SetText(TextFromUtf8(proposed.Str()));
    m_Field->UpdateTextLayout();
    m_Field->MoveCaretToEnd();
    m_Screen->Activate();
    cVelloc::Get()->SetFocus(m_Field);
}

void cGSRoomName::OnEnter()
{
    if (!m_Field || m_Field->GetText().IsEmpty())
        return;
    m_Screen->Deactivate();
    if (m_CreateRoom)
        m_CreateRoom(CString(CutUtf8(Utf8FromText(m_Field->GetText().Str()), Network::Lobby::MAX_ROOM_NAME_LENGTH)));
}

void cGSRoomName::KeepFocus()
{
    cVelloc& velloc = *cVelloc::Get();
    if (m_Field && velloc.GetFocus() != m_Field)
        velloc.SetFocus(m_Field);
}

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"

class cVellocEditField;

/// The chat window over the star map: one line to type in, offered first to the developer console and otherwise
/// sent to the own empire, the allies, everybody, or with "!m name" to one player. Received lines join the system
/// lines, open or not. It slides open and shut through its model's track and keeps the focus in its field.
class cChatScreen : public cGameScreen, public tSingleton<cChatScreen>
{
public:
    /// To whom ordinary lines go.
    enum eTarget : int
    {
        TARGET_OWN_EMPIRE = 0,
        TARGET_ALLIES = 1,
        TARGET_EVERYBODY = 2,
    };

    /// How a received line came.
    enum eKind : int
    {
        KIND_OWN_EMPIRE = 0,
        KIND_ALLIES = 1,
        KIND_EVERYBODY = 2,
        KIND_PRIVATE = 3,
    };

    cChatScreen();

    /// Starts closing the window if it is open.
    void Hide();
    /// Closes the window without its slide: the track down at once, then the next drawing deactivates it.
    void CloseAtOnce();
    /// A line from another player, with its markup made harmless.
    void AddChatLine(const CString& text, const CString& sender, int kind);
    /// Runs the console command that the line begins with; false for a line that is none, which is chat.
    bool RunConsoleCommand(const CString& line);

    /// Real-time channel 48: the window opens and closes, and the field gets its focus back.
    uint32_t Refresh();

    float m_OpenProgress = 0;
    float m_ShownProgress = -1;
    bool m_AnnounceTarget = true;
    bool m_Opening = false;
    bool m_Closing = false;
    bool m_Closed = false;
    bool m_ShowMessages = false;
    bool m_RefocusRequest = false;
    int m_Target = TARGET_EVERYBODY;
    bool m_FocusGiven = false;

private:
    bool IsIdle() const { return !m_Opening && !m_Closing && !m_Closed; }
    void OnActivate();
    void OnDeactivate();
    void OnDraw();
    /// The system lines in the window's box ("Draw"): as many of the newest as fit above the field.
    void DrawHistory() const;
    void OnTargetOwn() { ChooseTarget(TARGET_OWN_EMPIRE); }
    void OnTargetAllies() { ChooseTarget(TARGET_ALLIES); }
    void OnTargetAll() { ChooseTarget(TARGET_EVERYBODY); }
    void ChooseTarget(int target);
    void OnToggleMessages();
    void OnFieldFocusLost() { m_RefocusRequest = true; }
    void OnEnter();
    void EmptyField();
    void GiveFocus();
    void SendChat(const CString& text) const;
    void SendPrivateLine(const CString& text, const CString& ownName) const;
    void ShowTargetButtons(bool show) const;
    void AddConsoleMessage(const CString& text) const;

    cVellocEditField* m_Field = nullptr;
};

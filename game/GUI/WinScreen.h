#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Sound/SoundEffect.h"
#include "COMMON/Sound/SoundHandle.h"
#include "game/GUI/GameScreen.h"
#include "game/GameLogic/GameUI.h"

#include <random>

/// The panel that ends a level, over the star map: the advisor's text of the ending with the mission and game time,
/// its picture, one of its voices and a continue button. The same panel shows a briefing. The player's choice goes
/// to the opener's callback, after the statistics screen for a result.
///
/// Modes: 0 won and 1 lost with the game frozen, 2 won and 3 lost without, 4 a briefing, which freezes the game until
/// it finishes. Choices: 0 continue, 1 restart, 2 load, 3 exit.
class cWinScreen : public cGameScreen, public tSingleton<cWinScreen>
{
public:
    enum eMode : int
    {
        MODE_WON_FROZEN = 0,
        MODE_LOST_FROZEN = 1,
        MODE_WON = 2,
        MODE_LOST = 3,
        MODE_BRIEFING = 4,
    };

    /// The buttons act only once the screen has been shown this long.
    static constexpr float GUARD_TIME = 1.0F;

    cWinScreen();

    /// Opens the screen with a result over `covered`, which may be null. The text is that of the advisor message
    /// `messageId` followed by the mission and game time.
    void SetResultText(int mode, const CString& messageId, cVellocScreen* covered, cGameUIAnswerCallback callback);
    /// Opens a briefing of two advisor messages, the second below the first.
    void OpenBriefing(const CString& firstId, const CString& secondId, cVellocScreen* covered,
                      cGameUIAnswerCallback callback);
    /// Ends the screen with a choice, through the statistics screen or not; does nothing while it is closed.
    void Choose(int choice, bool withStatistics);
    /// Runs the callback with the stored choice and closes the screen.
    void Finish();
    void SetText(const CString& text);

    /// Open from an opening to its finish, the statistics screen included.
    bool IsOpen() const { return m_Open; }

    /// "#b#...: hh:mm:ss" of the mission and the game time, as the result's text ends.
    static CString FormatTimeLine(int missionSeconds, int gameSeconds);

    CString m_Text;
    CString m_MessageId;
    cGameUIAnswerCallback m_Callback;
    CString m_SpeechFile;
    tSoundHandle<cSoundEffect> m_Speech;
    bool m_SpeechPending = false;
    cVellocScreen* m_CoveredScreen = nullptr;
    int m_Mode = MODE_WON;
    tVec2<float> m_ContinuePosition{331, 440};
    tVec2<float> m_ButtonSize{150, 37};
    float m_ShownTime = 0;
    int m_Choice = GAME_UI_OK;

private:
    void Show(bool freeze);
    void HideButtons();
    void ChooseSpeech(const std::vector<CString>& voices);

    /// The game's view learns that the mission-end screen is up, and again when it goes.
    void OnActivate();
    void OnDeactivate();
    void OnNothing() {}
    void OnWorldDestroyed();
    void Refresh();
    void OnEnterKey();
    void OnContinue();
    void OnRestart();
    void OnLoad();
    void OnExit();

    bool m_Open = false;
    std::minstd_rand m_VoiceChooser; ///< Which voice speaks is for the player's ear only.
};

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"

#include <array>
#include <memory>

class cModel;

/// The help: eight topic buttons beside a scrolled page inside a frame that unfolds. The first topic is the history
/// of the advisor's messages in the running game; the seven others are text files that the help table
/// "Game_Inf/GameText/Help.inf" names for the current language. A game of this machine alone stands still while the
/// help is shown.
///
/// Which of the production, research and spying topics the campaign has opened is the game's, in
/// cGameDataHolder::m_HelpChapters; every topic is offered all the same, as network play is always possible.
class cHelpScreen : public cGameScreen, public tSingleton<cHelpScreen>
{
public:
    static constexpr int TRACK_COUNT = 11;
    static constexpr int TOPIC_COUNT = 8;
    static constexpr const char* TABLE_FILE = "Game_Inf/GameText/Help.inf";

    enum eTrack : int
    {
        TRACK_FRAME = 0,
        TRACK_BACK = 9,
    };

    cHelpScreen();
    ~cHelpScreen() override;

    /// Shows topic 0 to 7 on the page, from its first line.
    void ShowTopic(int topic);

    /// The name of the topic's text file in the help table for the current language; empty when the table has none.
    static CString FindTopicFile(int topic);

    std::array<cInterfaceTrack, TRACK_COUNT> m_Tracks;
    CString m_strText; ///< The page last read from a file, before its game texts are expanded.
    bool m_bOpening = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    bool m_bOpened = false;
    bool m_bFroze = false; ///< This visit stopped the game, and the leaving lets it run again.

private:
    void OnActivate();
    void OnDeactivate();
    void OnCloseRequest();
    void OnWorldDestroyed();
    void OnMouseWheel();
    void Exit();
    uint32_t RefreshHover();
    uint32_t RefreshFrame();
    void DrawPage();
    void ShowControl(std::string_view name, bool shown) const;
    bool IsShown() const { return !m_bOpening && !m_bClosing && !m_bClosed; }

    std::unique_ptr<cModel> m_pBackModel;
};

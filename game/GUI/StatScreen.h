#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/Argb.h"
#include "game/GUI/GameScreen.h"

#include <vector>

class cEmpire;

/// The statistics at the end of a level, and the way out of it: the player's empire in the left column, one other
/// empire chosen from a row of logos in the right, and a blinking win icon on the winners. How leaving it ends the
/// level depends on who opened it.
class cStatScreen : public cGameScreen, public tSingleton<cStatScreen>
{
public:
    enum eExitMode : int
    {
        EXIT_TO_RESULT = 0, ///< Back to the mission-end screen's callback, then to the menu if anyone won.
        EXIT_LEAVER = 1,    ///< This machine's player left the network game.
        EXIT_TO_MENU = 2,   ///< A winner was recorded, or a quit while the network was late.
    };

    static constexpr uint32_t EXIT_GUARD_MS = 1000;
    static constexpr float LOGO_CELL = 35;
    static constexpr float LOGO_ROW_END = 770;
    static constexpr float COLUMN_WIDTH = 150;
    static constexpr const char* COVERED_SCREEN = "Starmap";

    cStatScreen();

    /// Does nothing while the screen is shown.
    void Open(int exitMode);
    /// Records a winner; opens the screen in exit mode 2 unless the mission-end screen is up.
    void AddWinner(int empireId);
    int GetWinnerCount() const { return static_cast<int>(m_Winners.size()); }

    /// The index among the other empires of the logo cell at x of the virtual screen, or -1.
    int FindLogoCell(float x) const;
    /// "12k" of 12345.6 and "13k" of 12600: thousands, rounded to the nearest.
    static CString FormatThousands(double value);
    /// Of a blink value and its opposite: the win icon's alpha and the logo's, which add up to 255.
    static uint8_t BlinkValue(uint32_t elapsedMs);

    std::vector<cEmpire*> m_OtherEmpires; ///< Not owned; the real empires but the own one, in holder order.
    int m_SelectedIndex = -1;
    cEmpire* m_OwnEmpire = nullptr;
    CString m_FontName = "sima";
    argb m_TextColor = 0xFFFFFFFF;
    CString m_TextPrefix;
    bool m_Network = false;
    int m_ExitMode = EXIT_TO_RESULT;
    std::vector<int> m_Winners;
    uint32_t m_OpenTime = 0;
    tRef<cImage3d> m_WinIcon;
    uint8_t m_Blink = 0;
    cVellocScreen* m_CoveredScreen = nullptr; ///< Its input is locked while the statistics are shown.

private:
    void OnExit();
    void OnDraw();
    void OnEmpireButton();
    void OnWorldDestroyed();
    void OnDeactivate();
    void DrawColumn(const cEmpire& empire, float x, bool withPlayTime) const;
    void DrawLogo(const cEmpire& empire, float x, float y, bool winner) const;
    void PrintAt(const CString& text, float x, float y) const;
};

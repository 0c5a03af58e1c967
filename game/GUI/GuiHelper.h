#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Sound/SoundEffect.h"
#include "COMMON/System/Root.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class cVellocScreen;

/// The full screens that the GUI helper switches, by the numbers the screens ask for.
enum eScreenNumber : int
{
    SCREEN_NONE = 0,
    SCREEN_HELP = 1,
    SCREEN_STARMAP = 2,
    SCREEN_EMPIRE_INFO = 3,
    SCREEN_RESEARCH = 4,
    SCREEN_SQUAD_INFO = 5,
    SCREEN_PLANET_INFO = 6,
    SCREEN_OPTIONS = 10,
    SCREEN_TRANSFER = 11,
    SCREEN_START = 12,
    SCREEN_EFFECT_EDITOR = 13,
    SCREEN_TECH_TREE = 14,
};

/// Ties the game screens together: it knows which full screen is shown and switches to another on request, at once
/// or after the leaving screen has animated out; it scrolls the system message lines over every screen and plays
/// their speech one sample after the other.
///
/// It refreshes on the real-time server (switching, the lines, the blink phase) and on the game-time server (speech,
/// the autosave countdown), so its speech pauses with the game.
class cGuiHelper : public cRoot, public tSingleton<cGuiHelper>
{
    DECLARE_KIND(cGuiHelper, cRoot);

    static constexpr int MESSAGE_LINE_COUNT = 20;
    static constexpr uint32_t DEFAULT_LINE_COLOUR = 0xFFFFFFFF;

    struct sMessageLine
    {
        CString m_Text;
        uint32_t m_Colour = DEFAULT_LINE_COLOUR; ///< ARGB.
    };
    using cMessageLines = std::array<sMessageLine, MESSAGE_LINE_COUNT>;

    /// What the helper needs of the star map, which lies above it in the screens' order of building.
    struct sStarmapLink
    {
        std::function<bool()> m_IsAnimating;           ///< In its scripted animation mode.
        std::function<void()> m_ShowPanels;            ///< Before its interface screen is activated.
        std::function<void()> m_ExitSpecialCameraMode; ///< Before a switch requested from its panels.
        std::function<int()> m_SpecialCameraMode;
    };

    cGuiHelper();
    ~cGuiHelper() override;

    // Screen switching.
    /// Hides the current full screen and shows screen n in the same call. Asking for the number already asked for
    /// does nothing, even when that screen has been closed meanwhile.
    void RequestScreen(int n);
    /// Asked by a screen's own close control or key: on the next refresh the current screen is asked to close
    /// (its close-request event), and once it has deactivated itself screen n is shown. Ignored while another
    /// deferred switch is under way.
    void RequestScreenDeferred(int n);
    /// The same from the star map's panels, keys and menu; ignored over the transfer, start, effect editor and win
    /// screens and during the star map's animation mode.
    void RequestScreenFromMap(int n);
    /// Shows the requested screen if a request is pending.
    void ApplyScreenRequest();

    /// Real-time channel 49: finishes deferred switches, shows the system lines, advances the blink phase.
    uint32_t RefreshScreens();
    /// Game-time channel 37: the speech of the system lines.
    uint32_t RefreshAutoSave();

    /// The interface screen of a screen number, or null.
    static cVellocScreen* FindScreen(int n);

    /// A deferred switch was asked for since the last refresh, or one is under way: the star map's background
    /// ignores clicks meanwhile.
    bool IsSwitchUnderWay() const { return m_SwitchJustRequested || m_RequestPending; }

    // System messages.
    /// Adds a line at the bottom, moving the others up when it is taken; the speech file, if any, is queued.
    void AddSystemMessage(const CString& text, uint32_t argb, const CString& speechFile);
    void ClearSystemMessages();
    /// Non-empty lines of the history, which never scrolls.
    int CountHistoryLines() const;
    /// The history as markup, oldest first, one line each.
    CString GetHistoryText() const;
    /// Plays the queued speech one sample after the other.
    void RefreshSpeech();

    // Blinking.
    /// 100 to 200, following the blink phase.
    int GetBlinkValue() const;
    /// A red colour escape whose alpha blinks.
    CString FormatBlinkRed() const;

    bool IsStarmapAnimating() const { return m_Starmap.m_IsAnimating && m_Starmap.m_IsAnimating(); }
    int GetStarmapSpecialCameraMode() const
    {
        return m_Starmap.m_SpecialCameraMode ? m_Starmap.m_SpecialCameraMode() : 0;
    }

    sStarmapLink m_Starmap;

    bool m_RequestPending = false;
    bool m_SwitchJustRequested = false;
    float m_BlinkPhase = 0;
    int m_RequestedScreen = SCREEN_NONE;
    int m_CurrentScreen = SCREEN_NONE;

    cMessageLines m_MessageLines;
    cMessageLines m_MessageCopy; ///< The history that the chat window shows.
    float m_MessageScroll = 0;
    cVellocScreen* m_FloatingScreen = nullptr;
    std::vector<CString> m_SpeechQueue;
    tSoundHandle<cSoundEffect> m_CurrentSpeech;

private:
    bool IsEditorActive() const;
    void AskCurrentScreenToLeave();
    void ShowSystemMessages(float frameTime);
    void ScrollSystemMessages(float frameTime);
};

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Platform/Gpu/Records.h"
#include "COMMON/Sound/SoundEffect.h"
#include "COMMON/Sound/SoundHandle.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"

#include <array>
#include <functional>
#include <vector>

class cVellocEditField;
class cVellocHorizontalScrollBar;
class cVellocListBox;
class cVellocPopupMenu;
class cVellocText;

/// The options, over the start screen or over a running game, on the interface screen "Options": the saved games
/// (page 0), the graphics (1), the sound (2) and the general settings (3). It flies in by the tracks of its model,
/// opens on page 0, freezes a single-player game while it is up, and hands back to the start screen or the star map
/// when it has folded away. It also offers the way out of a running game.
///
/// Each value row stores its choice in cOptions and shows it; the graphics rows also put it into effect, and
/// ApplyGraphicsPage and ApplyGeneralPage do that for every row at the program's start and at each level's.
class cOptionsScreen : public cGameScreen, public tSingleton<cOptionsScreen>
{
public:
    enum ePage : int
    {
        OptionsPage_LoadSave = 0,
        OptionsPage_Graphics = 1,
        OptionsPage_Sound = 2,
        OptionsPage_General = 3,
        OptionsPage_None = 4,
    };

    enum eTrack : int
    {
        TRACK_ENTER = 0,
        TRACK_UNFOLD = 1,
        TRACK_PROJECT = 2,
        TRACK_END = 8,
        TRACK_LOAD_FIELD = 11,
        TRACK_SETTINGS_FIELD = 12,
        TRACK_COUNT = 13,
    };

    /// The value that makes the resolution row look up the stored width and height.
    static constexpr int STORED_RESOLUTION = 666;
    static constexpr int SAVE_SLOT_COUNT = 99;
    /// Animation refreshes within which a second click on the same line loads it.
    static constexpr float DOUBLE_CLICK_FRAMES = 50;
    /// Refreshes counted at the start, so that a first click is never a double click.
    static constexpr float NO_RECENT_CLICK = 10000;
    static constexpr const char* EMPTY_SLOT = "Empty";
    /// The status line's colour for what could not be done: the red in which the game tells of its failed saves
    /// everywhere.
    static constexpr const char* STATUS_COLOUR = "#c255,50,50,255#";
    /// The status line's colour for a save, load or deletion that was done.
    static constexpr const char* DONE_COLOUR = "#c100,255,100,255#";

    /// One file of a slot that the save list found.
    struct SaveFileEntry
    {
        CString m_FileName; ///< Without the folder.
        int m_Slot = 0;
    };

    cOptionsScreen();
    ~cOptionsScreen() override;

    // Navigation.
    void ShowLoadSavePage();
    void ShowGraphicsPage();
    void ShowSoundPage();
    void ShowGeneralPage();
    void OnBack();
    void OnEscape();
    void OnCloseRequest();
    /// Hands over to the start screen or the star map and deactivates the screen.
    void Close(bool removeRefresh);
    /// Real-time channel 60 Hz: the opening, the closing and the slides.
    uint32_t RefreshAnimation();
    void OnExitGameButton();
    void OnExitGameAnswer(int answer);

    // The saved games.
    /// Rebuilds the 99 lines from the folder "Save". Throws cException "#iC_OPT_47#" when it cannot be read.
    void FillSaveList();
    void OnSaveListClick();
    void OnLoadButton();
    void OnSaveButton();
    void OnSaveFieldCommit();
    void OnSaveFieldFocusLost();
    void CancelSaveNameEntry();
    /// Writes the selected slot under that name; a name that cannot be a file name is refused in the status line,
    /// and a failed write is shown there too, with the slot's old file kept.
    void SaveToSelectedSlot(const CString& name);
    /// Loads m_strSaveFile and goes to the star map; a save that the game refuses is shown in the status line.
    void LoadChosenSave();
    void OnDeleteButton();
    void OnDeleteAnswer(int answer);
    /// The slot of a file name "NN name.dat", or -1.
    static int SlotFromFileName(const CString& fileName);
    /// "name" of "NN name.dat", in the font's characters. File names are UTF-8; one that is not is taken as the
    /// font's own 8-bit characters, as a level's name stood in the automatic saves' names before they were UTF-8.
    static CString SaveNameFromFileName(const CString& fileName);
    /// The list's line of a slot's file: the number and, at the tab, the name, shortened with "..." where it would
    /// reach the list's right edge in the list's font at the present display size.
    static CString SaveLineText(int slot, const CString& name, const cVellocListBox& list);
    /// Whether a typed name can stand in a file name: one plain component of at most 60 bytes, without a slash of
    /// either kind, a colon, a control character or a leading dot.
    static bool IsValidSaveName(const CString& name);

    // The settings pages.
    void OpenGraphicsPopup(int row);
    void OpenGeneralPopup(int row);
    void OnPopupClosed();
    void SetSlidersFromOptions();
    void OnMusicSlider();
    void OnEffectSlider();
    void OnSpeechSlider();
    void OnGammaSlider();
    void OnDefaultsButton();
    void OnDefaultsAnswer(int answer);
    /// Hides every page's controls and shows those of the page shown; called on every draw.
    void UpdatePageControls();

    // Applying.
    /// Stores the value of a row of page 1 or 3 in cOptions and shows it; with `apply` a graphics row also puts it
    /// into effect. A negative value does nothing; a general value outside its list is taken as its first entry.
    void ApplyGraphicsSettings(int page, int item, int value, bool apply);
    void ApplyGraphicsPage(bool apply);
    void ApplyGeneralPage(bool apply);
    /// The ramp of the gamma slider's position, 0 being none.
    static cGammaRamp MakeGammaRamp(int gamma);
    /// The scenes' level-of-detail factor of the row's value.
    static float LodFactorOf(int value);

    /// What the program does once a full-screen resolution has been put into effect: its window takes the screen
    /// again. The program sets it.
    std::function<void()> m_ResolutionChanged;

    int m_nPage = OptionsPage_None;
    CString m_strSaveFolder = "Save/";
    int m_nSaveLine = 0;
    bool m_bEnteringSaveName = false;
    CString m_strEditLineText;
    std::array<cInterfaceTrack, TRACK_COUNT> m_aTracks{};
    bool m_bOpening = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    bool m_bEnterDone = false;
    bool m_bUnfoldDone = false;
    bool m_bProjectDone = false;
    bool m_bFromStartScreen = false;
    bool m_bFromWinScreen = false;
    bool m_bUserSaveSelected = false;
    float m_fClickFrames = NO_RECENT_CLICK;
    tSoundHandle<cSoundEffect> m_pEffectTestSound;
    tSoundHandle<cSoundEffect> m_pSpeechTestSound;
    CString m_strSaveFile;
    CString m_strTypedSaveName;
    int m_nPopupRow = 0;
    std::vector<cDisplayMode> m_aDisplayModes;
    std::vector<int> m_aMultiSampleTypes;
    std::vector<SaveFileEntry> m_aSaveFiles;
    cVellocListBox* m_pSaveList = nullptr;
    cVellocEditField* m_pSaveNameField = nullptr;
    cVellocText* m_pStatusLine = nullptr;
    cVellocPopupMenu* m_pPopup = nullptr;
    cVellocHorizontalScrollBar* m_pMusicSlider = nullptr;
    cVellocHorizontalScrollBar* m_pEffectSlider = nullptr;
    cVellocHorizontalScrollBar* m_pSpeechSlider = nullptr;
    cVellocHorizontalScrollBar* m_pGammaSlider = nullptr;
    std::vector<CString> m_aDifficultyTexts;
    std::vector<CString> m_aTooltipDelayTexts;
    std::vector<CString> m_aReverseMouseTexts;
    std::vector<CString> m_aRandomEventTexts;
    std::vector<CString> m_aAutoSaveTexts;
    std::vector<CString> m_aResolutionTexts;
    std::vector<CString> m_aFilteringTexts;
    std::vector<CString> m_aTextureSizeTexts;
    std::vector<CString> m_aLodTexts;
    std::vector<CString> m_aMaterialLodTexts;
    std::vector<CString> m_aAntialiasingTexts;
    std::vector<CString> m_aParticleTexts;

private:
    /// The controls of a settings row, found once an activation has bound them.
    struct sRowControls
    {
        cVellocText* m_Label = nullptr;
        cVellocText* m_Value = nullptr;
        cVellocControl* m_Button = nullptr;
    };
    static constexpr int GRAPHICS_ROWS = 8;
    static constexpr int GENERAL_ROWS = 5;

    void OnActivate();
    void OnDeactivate();
    void OnDraw();
    void BuildValueLists();
    void BindControls();
    void FindPageControls();
    void ResetTracks();
    void StartSlide(int record, uint32_t mode);

    enum eLight : int
    {
        LIGHT_MENU = 0, ///< Over "Button1" to "Button5".
        LIGHT_EXIT = 1, ///< Over "Button8".
        LIGHT_COUNT = 2,
    };
    bool ShowsMenu() const { return !m_bEnteringSaveName && !m_bFromWinScreen; }
    bool ShowsExit() const { return !m_bEnteringSaveName && !m_bFromStartScreen; }
    bool IsLightWanted(int light) const { return light == LIGHT_MENU ? ShowsMenu() : ShowsExit(); }
    /// The opening's and the closing's tracks light the menu and the exit button alike: those whose buttons are not
    /// shown are put out again after each of their steps.
    void KeepLightsOut(cModel& model) const;
    /// At the end of the opening, the lights stand as the opening left them.
    void SettleLights(cModel& model);
    /// While a page is shown, a light fades out when its buttons are hidden and back in when they return.
    void FollowLights(cModel& model);
    void LeavePage();
    void StoreSaveLineStart() const;
    void ClosePopupLeftOpen();
    void SetStatus(const CString& text) const;
    void EmptySaveNameField() const;
    bool StepOpening(cModel& model, float step);

    /// The value list of a row, or null for a row without one.
    const std::vector<CString>* GraphicsList(int item) const;
    const std::vector<CString>* GeneralList(int item) const;
    sRowControls* RowOf(int page, int item);
    void ApplyResolution(int value, bool apply, cVellocText* field);
    /// Sizes the screen rectangle of every camera, of the game and of the interface, to the whole back buffer.
    static void FitCamerasToScreen(int width, int height);
    void ApplyGraphicsValue(int item, int value, bool apply);

    void HidePageControls();
    /// Notes the control as one that the frame shows.
    void ShowControl(cVellocControl* control);
    void ShowSaveControls();
    void ShowSoundControls();
    void ShowGraphicsControls();
    void ShowGeneralControls();
    bool IsPointerOver(const cVellocControl* control) const;

    std::array<cInterfaceTrack, LIGHT_COUNT> m_aLightTracks{};
    std::array<bool, LIGHT_COUNT> m_LightsOn{};
    std::array<sRowControls, GRAPHICS_ROWS> m_GraphicsRows{};
    std::array<sRowControls, GENERAL_ROWS> m_GeneralRows{};
    std::vector<cVellocControl*> m_PageControls;               ///< Every control that UpdatePageControls hides.
    std::vector<cVellocControl*> m_WantedControls;             ///< Those that this frame shows; keeps its room.
    std::array<cVellocControl*, 9> m_MenuButtons{};            ///< "Button1" to "Button9".
    std::array<std::vector<cVellocControl*>, 4> m_SliderParts; ///< Each slider's label and decorations.
    cVellocControl* m_pFakeText = nullptr;
    cVellocControl* m_pDefaultsButton = nullptr;
    cVellocText* m_pDefaultsText = nullptr;
    std::array<cVellocControl*, 3> m_SaveListParts{}; ///< The scroll bar and its arrows.
};

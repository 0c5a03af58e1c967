#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Sound/SoundEffect.h"
#include "COMMON/System/Root.h"

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class c3dNode;
class cCameraEntity;
class cSpaceEntity;
class cModel;
class cScene;
class cVellocScreen;
class cVellocText;
struct cScreenVertex;

/// One named animation of an interface model, played forwards, backwards or there and back. A screen keeps an array
/// of them and sets their names; the GUI helper plays them.
struct cInterfaceTrack
{
    enum eMode : uint32_t
    {
        IDLE = 0,
        FORWARD = 1,
        BACKWARD = 2,
        THERE_AND_BACK = 4,
        LOOP = 8,
        KEEP_TIME = 16, ///< Starts where the track stands.
    };

    CString m_Name;
    cModel* m_Model = nullptr; ///< Not owned.
    uint32_t m_Mode = IDLE;
    bool m_Forward = true; ///< Of a there-and-back track: on its way out.
    float m_Time = 0;      ///< In the animation's units.
    float m_Speed = 1;     ///< Multiplies the frame time.
};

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

        bool operator==(const sMessageLine&) const = default;
    };
    using cMessageLines = std::array<sMessageLine, MESSAGE_LINE_COUNT>;

    struct cMessageRect
    {
        float m_X = 0;
        float m_Y = 0;
        float m_Width = 0;
        float m_Height = 0;
    };

    /// What the helper needs of the star map, which lies above it in the screens' order of building.
    struct sStarmapLink
    {
        std::function<bool()> m_IsAnimating;           ///< In its scripted animation mode.
        std::function<void()> m_ShowPanels;            ///< Before its interface screen is activated.
        std::function<void()> m_ExitSpecialCameraMode; ///< Before a switch requested from its panels.
        std::function<int()> m_SpecialCameraMode;
        std::function<bool()> m_IsZoomOutMode;
        std::function<bool()> m_IsScreenshotMode;
    };

    /// The camera view that SaveCameraView keeps.
    struct sCameraView
    {
        tVec3<float> m_Position;
        float m_Rotation = 0;
        float m_Pitch = 0;
        float m_Distance = 0;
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
    /// Game-time channel 37: the autosave countdown, and the speech of the system lines.
    uint32_t RefreshAutoSave();
    /// The countdown's step for the interval option 1 to 4; 0 switches the autosave off.
    static float GetAutoSaveStep(int interval);

    /// The interface screen of a screen number, or null.
    static cVellocScreen* FindScreen(int n);

    /// Set by the game program once its game screens exist: requests for a full screen of the description that no
    /// game screen drives are then refused, since it would show nothing and never close.
    bool m_RefuseUndrivenScreens = false;

    /// A deferred switch was asked for since the last refresh, or one is under way: the star map's background
    /// ignores clicks meanwhile.
    bool IsSwitchUnderWay() const { return m_SwitchJustRequested || m_RequestPending; }

    // System messages.
    /// Adds a line at the bottom, moving the others up when it is taken; the speech file, if any, is queued.
    void AddSystemMessage(const CString& text, uint32_t argb, const CString& speechFile);
    void ClearSystemMessages();

    /// Where the system messages scroll over a full screen: a place of the virtual screen clear of that screen's
    /// texts, buttons and frames, and how many of the newest lines it holds. Screens without a place of their own
    /// take the top of the screen, with every line.
    struct sMessageRoom
    {
        float m_X = 0;
        float m_Top = 0;
        float m_Width = 0;
        int m_Lines = 0;
        /// Of the box of its width that each line with letters stands on, where the place lies over a bright picture,
        /// a planet's face and the sun; none elsewhere.
        argb m_LineBacking{};

        float GetHeight() const;
        bool operator==(const sMessageRoom&) const = default;
    };
    static sMessageRoom GetMessageRoom(int screen);
    /// A text as one system line on that screen holds it in the lines' font: whole, or with the folders of its paths
    /// and then its end given up (FitToBox).
    static CString FitToMessageLine(std::string text, int screen);
    /// The star map's room, moved under the advisor's window while that shows.
    static sMessageRoom KeepClearOfAdvisor(sMessageRoom room);
    /// Where the letters of the system lines on the screen stand, a rectangle of the virtual screen for each line
    /// with text; none while the lines are not shown. Their empty slots are left to other texts.
    std::vector<cMessageRect> GetShownMessageRects() const;
    /// The screen that shows the system lines, whose text control covers every slot, the empty ones too.
    const cVellocScreen* GetMessageScreen() const { return m_FloatingScreen; }
    /// Non-empty lines of the history, which never scrolls.
    int CountHistoryLines() const;
    /// The history as markup, oldest first, one line each.
    CString GetHistoryText() const;
    /// Plays the queued speech one sample after the other.
    void RefreshSpeech();

    // Loading screens, drawn by the work itself while the frame loop waits.
    enum eLoadingKind : int
    {
        LOADING_LOAD = 0,
        LOADING_SAVE = 1,
        LOADING_PROCESS = 2,
        LOADING_AUTOSAVE = 3,
        LOADING_NONE = 4,
        LOADING_OFF = 5, ///< No loading screen is ever drawn again.
    };
    /// Chooses a background and a hint, keeps the last game picture to draw around it, and shows progress 0.
    void BeginLoadingScreen();
    /// One frame with the progress, which never goes back but to 0.
    void DrawLoadingScreen(int percent);
    void EndLoadingScreen();
    void RedrawLoadingScreen() { DrawLoadingScreen(m_LastProgress); }
    /// Hands every picture to the drawing device; for play, first loads those that the screens would load when first
    /// shown, so that a screen or window that first appears in the middle of play neither reads nor uploads one.
    void PrepareLevelPictures(bool forPlay);
    /// The load, save and process icons, from gfx\interface\Loading; one that is not there is not drawn.
    void LoadLoadingIcons();
    /// The background picture of the situation: a start, an autosave or any other work.
    CString ChooseLoadingBackground() const;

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

    // Interface tracks and models.
    /// Shows the model at time t of its track, then moves t by the step towards the target (-1 for the end going
    /// forwards). True once the target is reached; a looping track then starts again instead.
    static bool StepTrack(cModel& model, const CString& name, float& time, float step, bool loop, float target = -1);
    static void UpdateTracks(std::span<cInterfaceTrack> tracks, float frameTime);
    static void SetTrack(std::span<cInterfaceTrack> tracks, cModel* model, int index, uint32_t mode, float speed);
    static bool IsTrackIdle(std::span<const cInterfaceTrack> tracks, int index);
    static bool IsTrackAtEnd(std::span<const cInterfaceTrack> tracks, int index);
    /// The length of the model's animation of that name, or of its first.
    static float GetTrackLength(const cModel& model, const CString& name);
    static void SetTrackPercent(cModel& model, const CString& name, float percent);
    static void SetTrackTime(cModel& model, const CString& name, int time);

    /// A copy of the model in the screen's scene, placed and scaled, and hidden if asked.
    static std::unique_ptr<cModel> CreateModelInstance(const cModel& source, cVellocScreen& screen,
                                                       const tVec3<float>& position, const tVec3<float>& scale,
                                                       bool hidden);
    /// Turns the model further about the axis, by degrees.
    static void RotateModel(cModel& model, const tVec3<float>& axis, float degrees);
    static void SetModelRotation(cModel& model, const tVec3<float>& axis, float degrees);
    /// A scale of (666, 666, 666) keeps the present one, an alpha of -6666 the material; the star map's screenshot
    /// mode hides the model too.
    void SetModelState(cModel& model, const tVec3<float>& position, const tVec3<float>& scale, bool hidden,
                       float alpha) const;
    /// Hides every mesh below the node whose name begins with "lp_".
    static void HideLowPolyNodes(c3dNode& node);
    /// A model of the interface in the screen's scene; null without a screen, or when the file is missing, which is
    /// noted.
    static std::unique_ptr<cModel> LoadScreenModel(const char* file, cVellocScreen* screen);

    /// Whether the cursor lies strictly within that many units of the model's projection; the first also wants the
    /// left button held.
    static bool IsMouseNearObject(const cVellocScreen& screen, cModel& model, int halfSize);
    /// Whether the left button is down or has gone down since the count in `seenPresses`, which it brings up to date:
    /// a refresh that runs less often than frames come misses no click, however short.
    static bool TakeLeftPress(uint32_t& seenPresses);
    static bool IsMouseNearNode(const cScene& scene, cModel& model, int halfSize);
    static bool IsMouseNearPoint(float x, float y, int halfSize);
    static bool IsMouseInNodeRect(const cScene& scene, cModel& model, int halfWidth, int halfHeight);

    // The game camera.
    /// The world's active camera; null without a world.
    static cCameraEntity* GameCamera();
    /// Where the camera is headed: each target that it glides to, else where it stands.
    static sCameraView AimedCameraView(const cCameraEntity& camera);
    /// Glides the camera back to that view, with its rotation target brought within one turn, as an information
    /// screen gives the camera back when it closes.
    static void GlideCameraBack(cCameraEntity& camera, const sCameraView& view);
    void FocusCameraOnEntity(const cSpaceEntity& entity) const;
    static void FocusCameraOnEntityFar(const cSpaceEntity& entity);
    static void FocusCameraBesideEntity(const cSpaceEntity& entity);
    void SaveCameraView(const cCameraEntity& camera);
    void RestoreCameraView(cCameraEntity& camera) const;

    // Drawing on the virtual screen, inside a draw handler.
    static void DrawLine(float x1, float y1, float x2, float y2, argb from, argb to);
    /// Scales the vertices; the caller has chosen the pass.
    static void DrawLineVertices(cScreenVertex first, cScreenVertex second);
    static void Draw3dLine(const tVec3<float>& from, const tVec3<float>& to, argb fromColour, argb toColour);
    static void DrawTriangle(float centerX, float centerY, float radius, argb from, argb to, float startAngle);
    /// Coloured `corner` at the corners and `middle` at the middle of each side: with a clear middle, four brackets.
    static void DrawSelectionBox(int left, int top, int right, int bottom, argb middle, argb corner);
    /// Rows from the top down to the percentage are filled, the rest empty; each fades out to both sides.
    static void DrawLevelBar(int x, int y, int width, int height, float percent, argb filled, argb empty);

    /// The blinking line over the information screens that says why the game does not run as usual: paused from the
    /// menu, faster than normal, or waiting for a late player.
    void DrawWaitingText() const;
    /// Its text, empty when the game runs as usual.
    static CString GetWaitingText();
    /// Prints such a line, blinking red and centred across the screen at y, on a dark band as wide as its text, so
    /// that it reads over a bright planet or sun.
    void DrawBanner(const CString& message, float y) const;
    /// The left edge and the width of that band, which ends left of the star map's panel for every such line.
    static std::pair<float, float> GetBannerBand(const CString& message);
    /// The band's colour.
    static constexpr argb BANNER_BACKING{200, 0, 0, 0};

    /// The point under the cursor on the plane, or none if the ray runs parallel to it. A point behind the camera,
    /// or beyond the far limit, is replaced by one at that limit.
    static std::optional<tVec3<double>> IntersectMouseRay(const tVec3<double>& planePoint,
                                                          const tVec3<double>& planeNormal);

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
    cMessageLines m_ShownMessageLines; ///< Those whose block the message control holds.
    const cVellocText* m_ShownMessageControl = nullptr;
    uint32_t m_ShownMessageGeneration = 0;
    sMessageRoom m_ShownMessageRoom;
    std::vector<CString> m_SpeechQueue;
    tSoundHandle<cSoundEffect> m_CurrentSpeech;
    sCameraView m_SavedCameraView;

    static constexpr float AUTOSAVE_START = 300;
    float m_AutoSaveCountdown = AUTOSAVE_START; ///< From -1 to 0: a save is due.
    /// Writes the autosave of the running level: cSaveSlots::AutoSave, which a test may replace.
    std::function<void()> m_AutoSave;

    int m_LoadingKind = LOADING_NONE;
    bool m_LoadingShown = false;
    bool m_FirstStart = true;
    CString m_LoadingHint;
    int m_LastProgress = 0;
    tRef<cImage3d> m_LoadingBackground;
    std::array<tRef<cImage3d>, 3> m_LoadingIcons; ///< Load, save, process.
    tRef<cImage3d> m_LoadingOverlay;
    std::vector<argb> m_SavedFrame;
    double m_LoadingStart = 0; ///< Milliseconds.
    /// False while the program's window is inactive or closing: no loading screen begins then.
    std::function<bool()> m_MayShowLoadingScreen;

private:
    bool IsRefused(int n) const;
    bool IsEditorActive() const;
    void AskCurrentScreenToLeave();
    void ShowSystemMessages(float frameTime);
    /// The newest lines that the room holds, without their leading blanks: the effect editor's confirmations open
    /// with blanks as wide as its browse panel, and every room keeps clear of its screen's panels by itself.
    CString BuildSystemMessageText(int lines) const;
    void ScrollSystemMessages(float frameTime);
    static CString ChooseHint();
    void DrawLoadingPicture(float x, float y) const;
    /// The icon of the kind of work; none for an autosave.
    void DrawLoadingIcon() const;
    tVec2<float> LoadingPicturePosition() const;
    void DrawLoadingBar(tVec2<float> position, float length, float share) const;
    void PrintLoadingHint(float pictureY) const;
    void SaveFrame();
    void RestoreFrame() const;
};

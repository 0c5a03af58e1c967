#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "game/EntityAssistantClasses/GroupController/MoveFlags.h"
#include "game/EntityAssistantClasses/GroupController/OrderKeys.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/ViewModes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class cCameraEntity;
struct cDesignAreaTrigger;
class cScene;
class cDirectionalLight;
class cDynamicModel;
class cEmpire;
class cInvention;
class cEntity;
class cGroup;
class cHero;
class cGroupSelection;
class cImage3d;
class cModel;
class cPlanet;
class cShip;
class cSolarSystem;
class cSpaceEntity;
class cSpyMission;
class cVellocControl;

/// The star map, the screen on which the player plays: the 3D view of the shown solar system with its overlays, the
/// selection, the panels of solar systems and squads, the start menu and the info panel, and almost every in-game
/// hot key. Orders given here never touch the game: they travel as game messages, through the group controllers or
/// cMPApi::Send, and take effect when every machine executes them.
///
/// Made once during start-up, before any level, and kept until the program ends. Other code reads its state
/// (animation mode, zoom-out mode, selection, hit-point bars, mouse mode) through Get. Its handlers are spread over
/// the source files of this folder by topic; StarMapBindings.cpp attaches them all.
class cStarmapScreen : public cGameScreen, public tSingleton<cStarmapScreen>
{
public:
    /// What the map does with the mouse.
    enum eMouseMode : int32_t
    {
        MOUSE_PLAIN = 0,
        MOUSE_CHOOSE_POINT = 1, ///< The 3D position selector picks a point for an order.
        MOUSE_CHOOSE_HEIGHT = 2,
        MOUSE_BOX = 3,         ///< A selection box is being dragged.
        MOUSE_SYSTEM_LIST = 4, ///< A solar system's planet list is open.
        MOUSE_SQUAD_LIST = 5,  ///< A squad list is open.
        MOUSE_FORCED_MOVE = 6, ///< Alt is held.
        MOUSE_PRODUCTION_REDIRECT = 7,
        MOUSE_JUMP_REDIRECT = 8,
    };

    static constexpr int SYSTEM_BUTTON_COUNT = 12;
    static constexpr int SQUAD_BUTTON_COUNT = 4;
    static constexpr int STORED_GROUP_COUNT = 10;
    static constexpr int TRACK_COUNT = 20;
    static constexpr int RING_MARKER_COUNT = 20;
    static constexpr int PLANET_LIST_COUNT = 12;
    static constexpr int MOONS_PER_PLANET = 10;
    static constexpr int SQUAD_LIST_COUNT = 30;
    static constexpr int RANK_PICTURE_COUNT = 10;
    static constexpr int HERO_PICTURE_COUNT = 4;
    static constexpr int VIRTUAL_WIDTH = 800;
    static constexpr int VIRTUAL_HEIGHT = 600;
    static constexpr float INFO_PANEL_X = 520; ///< The left edge of the info panel at the top right.
    /// The info panel's text stands in this box, above the panel's window for its row of pictures and left of the
    /// level bar's frame, which begins at x 773. Its lines are centred in the box, and a longer one breaks. The box
    /// ends two units above the window's top, y 58, so that the last line keeps clear of the window's frame line.
    static constexpr float INFO_TEXT_X = 543;
    static constexpr float INFO_TEXT_Y = 4;
    static constexpr float INFO_TEXT_WIDTH = 229;
    static constexpr float INFO_PICTURE_WINDOW_TOP = 58;
    static constexpr float INFO_TEXT_HEIGHT = INFO_PICTURE_WINDOW_TOP - 2 - INFO_TEXT_Y;
    /// The font in which the info panel prints a text: its own, "sima", when the text's lines fit the box in it,
    /// else "compact", which holds three lines too wide for the panel's own font and the four of a squad under way
    /// with people or a mission, else "small", which holds the five of such a squad while a planet builds into it.
    static std::string_view InfoPanelFont(std::string_view text);
    /// Model units between the slots of a system button's planet list.
    static constexpr float PLANET_LIST_SPACING = 120;

    /// The scale of a planet's icon in that list, by the planet's radius in the world: larger planets get larger
    /// icons, but by the square of the radius's logarithm only, so that a giant still fits its slot.
    static float PlanetListIconScale(float radius);

    /// A sliding element of the panel: a system or squad button, or a slot of the planet list.
    struct cPanelRecord
    {
        cModel* m_Model = nullptr;            ///< Of the interface control; not owned.
        float m_Index = 0;                    ///< Also the element's track time.
        float m_Start = 0;                    ///< Also its alpha, derived from the offset.
        tVec3<float> m_Offset{0, 0, 0};       ///< Where it is now.
        tVec3<float> m_TargetOffset{0, 0, 0}; ///< Where it slides to.
        cSpaceEntity* m_Entity = nullptr;     ///< What a planet-list slot shows.
    };

    /// An icon over a group that the status overlay draws.
    class cMarkedGroup
    {
    public:
        virtual ~cMarkedGroup() = default;

        bool m_InBattle = false;
        bool m_ProductionTarget = false;
        float m_ScreenPos[4] = {0, 0, 0, 0}; ///< x, y, z, w of the projected icon.
    };

    /// A text that the status overlay prints at a place of the virtual screen.
    struct cGroupLabel
    {
        argb m_Color = ArgbWhite;
        tVec2<float> m_Pos{0, 0};
        CString m_Text;
    };

    /// An order arrow that an entity asked for during its graphics refresh, between two points of the world; the
    /// map draws it in its frame, with head and shaft in pixels of the virtual screen.
    struct cArrowRecord
    {
        tVec3<float> m_From{0, 0, 0};
        tVec3<float> m_To{0, 0, 0};
        float m_HeadWidth = 0;
        float m_HeadLength = 0;
        float m_ShaftWidth = 0;
        argb m_Color = ArgbWhite;
    };

    /// A planet's orbit ring, as the planet asked for it in its graphics refresh.
    struct cOrbitRingRecord
    {
        tVec3<float> m_Centre{0, 0, 0};
        tVec3<float> m_Normal{0, 0, 1};
        float m_Radius = 0;
        argb m_Color = ArgbWhite;
        tVec3<float> m_Planet{0, 0, 0};
        float m_PlanetSize = 0;
    };

    /// Where a map label or an overview icon was drawn this frame, so that a click on it picks its entity.
    struct cLabelHit
    {
        int32_t m_Left = 0;
        int32_t m_Top = 0;
        int32_t m_Right = 0;
        int32_t m_Bottom = 0;
        cSpaceEntity* m_Entity = nullptr; ///< For a group, its first ship.
    };

    /// An owner emblem beside an entry of the planet list.
    struct cPlanetMark
    {
        int32_t m_X = 0;
        int32_t m_Y = 0;
        cSpaceEntity* m_Entity = nullptr;
    };

    /// An expanding, fading ring in the interface scene that asks for attention.
    struct cRingMarker
    {
        tVec3<float> m_Pos{0, 0, 0};
        float m_Phase = 0;
        float m_Pulse = 0;
        float m_Radius = 0;
        float m_StartRadius = 30;
        float m_EndRadius = 120;
        bool m_Active = false;
        int m_Red = 0;
        int m_Green = 0;
        int m_Blue = 0;
    };

    /// What one map label says and how it looks.
    struct cMapLabel;

    /// An entry of the squad list: a turning icon in the interface scene and the group it stands for.
    struct cSquadListEntry
    {
        std::unique_ptr<cModel> m_Icon;
        cGroup* m_Group = nullptr;
    };

    cStarmapScreen();
    ~cStarmapScreen() override;

    // Selection.
    void SelectEntity(cSpaceEntity* entity, bool add);
    void ClearSelection();
    void DeselectEntity(cSpaceEntity* entity);
    /// The entity that takes commands for entry i (a grouped ship gives its group); null when nothing is selected.
    cSpaceEntity* GetSelected(int index) const;
    cSpaceEntity* GetSelectedRaw(int index) const;
    int GetSelectedCount() const { return m_Selection.GetCount(); }
    /// GetSelected(0) of the star map; null without a star map.
    static cSpaceEntity* FirstSelectedOnMap();
    void OnSelectedEntityGone(cEntity* entity);
    void OnWatchedEntityDestroyed(cEntity* entity);
    bool IsEntityUnderMouse(cSpaceEntity* entity) const;
    bool IsEntityUnderMouseOrHitArea(cSpaceEntity* entity) const;
    /// The same test, as the orders name it.
    bool IsEntityUnderCursor(cSpaceEntity* entity) const { return IsEntityUnderMouseOrHitArea(entity); }
    void SelectStartGroup();

    // Modes.
    void SetMouseMode(int32_t mode) { m_MouseMode = mode; }
    /// Cinematic mode: the interface folds away, the mouse is off and the camera leaves the player's control. This is
    /// only what is drawn; the world holds the mode and its effects on the game (cWorld::SetAnimMode).
    void SetAnimMode(bool mode, bool keepZoomOut);
    /// The player's key, in a game of this machine alone: through the world, as a script would.
    void ToggleAnimModeByKey();
    void ToggleZoomOutMode(bool pitchAfterZoom);
    /// After a load: the view of the whole system, as the loaded game was saved in, over its freshly made objects.
    void ReapplyToggledView();
    void EnterZoomOutView();
    void LeaveZoomOutView(bool pitchAfterZoom);
    void ApplyZoomVisibility(cSpaceEntity* entity);
    void UpdateRadarMarkers();
    /// The midpoint of the two shown ships or planets farthest apart; (0, 0, 0) without any.
    tVec3<float> FindFarthestPair();
    void SetScreenShotMode(bool state);
    void ToggleScreenShotMode();
    void ExitSpecialCameraMode();
    void CancelPointChoice();

    // Panels.
    void ResetPanels();
    void ShowPanels();
    void HidePanels();
    bool ArePanelsInPlace() const;

    // Following and the camera.
    void SetFollowedEntity(cSpaceEntity* entity);
    void OnFollowedEntityChanged(cEntity* entity);
    void SetMouseOverEntity(cSpaceEntity* entity);
    void OnMouseOverEntityChanged();
    void RefreshSpecialCamera();
    void RefreshAutoCamera();

    // Solar systems and lists.
    void SwitchToSolarSystem(uint32_t index);
    void InitOverviewCamera();
    /// The n-th solar system that the buttons list, or null; `index` receives its index in the world.
    cSolarSystem* GetListedSolarSystem(int n, int* index = nullptr) const;
    void EndListChoice();
    void ClearPlanetList();
    void ClearSquadList();
    void ShowSystemPlanets(cSolarSystem* system);
    void BuildSquadPicker(int row);
    void AddRingMarker(float x, float y, float z, argb color, bool forced);

    // Orders.
    void MoveSelectedGroups(tVec3<float> point, cMoveFlags flags);
    void OpenEntityMenu();
    void RequestOptionsScreen();
    void CloseStartMenu();
    void UpdateStartMenu();
    void PlayTrack(int index, uint32_t mode);
    void SetTrackPercent(const char* track, float percent);
    void TakeScreenshot();
    cPlanet* FindPlanetByName(const CString& name) const;
    cGroup* FindOwnGroupByName(const CString& name) const;

    // Drawing.
    void Draw();
    void Draw3dOverlay();
    void DrawInfoPanel();
    /// Whether the point of the virtual screen lies on the info panel as the last frame drew it. The panel stands
    /// over the map: what lies behind it is neither pointed at nor clicked through it.
    bool IsOverInfoPanel(tVec2<float> point) const;
    /// Whether what lies over the map holds the pointer: the info panel under it, the effect editor, which lies over
    /// the whole map while it is open, or a panel of the solar-system editor. The map then picks nothing under the
    /// pointer, hints nothing and orders nothing.
    bool IsPointerCovered() const;
    void DrawSolarSystemList();
    void DrawPings();
    void DrawGameViewPort();
    /// Kept until the map's next frame, which draws it over the scene.
    void RecordArrow(const cArrowRecord& arrow);
    /// Drawn in the map's next frame.
    void RecordOrbitRing(const cOrbitRingRecord& ring);
    /// The developer circle around the ship, drawn in the map's next frame.
    void RecordDebugCircle(const cSpaceEntity& ship);
    /// The arrows, orbit rings and developer circles recorded since the last frame, which are then forgotten.
    void DrawRecordedMarks();
    void UpdateSquadRows();

    // Labels.
    /// Every cell free; the marks and the search below need it done first.
    void ClearLabelGrid();
    /// Marks the shown panels, buttons and status lines as taken, so that no label is placed over them.
    void ReservePlanetsForLabels(const cScene& scene);
    void ReserveInterfaceForLabels();
    void MarkLabelRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void MarkLabelRectClipped(int32_t x, int32_t y, int32_t width, int32_t height);
    bool IsLabelRectFree(int32_t x, int32_t y, int32_t width, int32_t height) const;
    /// The first free place of the search around the anchor; false when none lies within reach.
    bool FindLabelPlace(tVec2<float> anchor, const CString& text, int width, tVec2<float>& place) const;
    /// Of a label's box and of its place on the grid: the font's line, at least 14.
    static int LabelHeight();
    void DrawLabels();

    // Refreshes on the timer servers.
    uint32_t Refresh();
    uint32_t Refresh30Fps();
    uint32_t Refresh60Fps();
    uint32_t GameRefresh();
    void RefreshSystemButtons();
    void PlaceSquadButtonModels();
    void RefreshPlanetPicker();
    void RefreshSquadPicker();
    void UpdatePings();

    // Save games and resets.
    void ResetForNewGame();
    void ForgetEntity(const cEntity& entity);
    /// The mission's closing logos: the music changes to a new track at full volume. The script command that
    /// calls it through the game's interface has frozen the game.
    void EnableDemoModeLogos();

    // Screen events.
    void OnShown();
    void OnHidden();
    void OnCloseRequest();
    void OnWorldDestroyed();
    void OnMouseWheel();
    void OnPostDraw();
    void OnKeyPressed();

    // The map's mouse.
    void OnBackgroundLeftPressed();
    void OnBackgroundLeftHeld();
    void OnBackgroundLeftReleased();
    void OnScreenLeftReleased();
    void OnBackgroundUnusedInput() {}
    void OnBackgroundRightPressed();
    void OnBackgroundRightHeld();
    void IssueCommand();

    // Keys of the game viewport, which work under the information screens too.
    void OnHelpKey();
    void OnStarmapKey();
    void OnResearchKey();
    void OnPlanetInfoKey();
    void OnSquadInfoKey();
    void OnEmpireInfoKey();
    void OnSuspendResumeTime();
    void OnNextOwnPlanet();
    void OnNextPlanet();
    void OnPreviousOwnPlanet();
    void OnPreviousPlanet();
    void OnEscape();
    void OnQuickLoad();
    void OnQuickSave();
    void OnArrowPressed();
    void OnArrowReleased();
    void OnResearchCheat();
    void OnChatScreen();
    void OnNextSquad();
    void OnPreviousSquad();
    void OnDebug();
    void OnDebugAllView();
    void OnProfiler();
    void OnTimeSpeed(int factor);
    void OnAccelerateTime();
    void OnSlowTime();
    void OnStopMouseSave();
    /// Escape's last steps before the options: ends a camera playback or recording, or else an input recording or
    /// replay, and says so. False when none runs.
    bool StopRecorders();
    /// Writes the input recording; a file that cannot be written is said, and the recording runs on.
    bool SaveInputRecording();
    /// From a squad's place in the squad list: its name stands this far below it while the pointer is on it, its
    /// strength this far above it.
    static constexpr float SQUAD_NAME_DROP = 13;
    static constexpr float SQUAD_STRENGTH_RISE = 30;
    /// From that place to the top left of the squad's battle or production icon, left of the squad's model, where it
    /// covers neither line.
    static constexpr tVec2<float> MARK_ICON_OFFSET{-46, -12};
    /// The status line of a running recorder, none while none runs.
    static std::optional<CString> RecorderLine();
    /// The recorder's line stands from x 280 on, up to the left edge of the info panel, whose text it would cover.
    static constexpr float RECORDER_LINE_X = 280;
    /// Right of the column of solar-system buttons.
    static constexpr float RECORDER_LINE_LEFTMOST_X = 70;
    /// Selects the recorder line's font, and tells where the line begins: at RECORDER_LINE_X when it fits there on one
    /// line, else as far to the left as it needs to end at the info panel, but not left of RECORDER_LINE_LEFTMOST_X; a
    /// line longer still breaks.
    static float RecorderLineX(std::string_view line);
    void OnShowMouseAreas();

    // Keys of the star map.
    void OnNames();
    void OnZoomOutMode();
    void OnMoveKey();
    void OnMoveTargetChosen();
    void OnStopKey();
    void OnFollowMode();
    void OnFollowModeCloser();
    void OnSpecialCameraMode();
    void OnJumpToSignallerKey();
    void OnPlaceWaypointKey();
    void OnSmallInfo();
    void OnScreenShotModeKey();
    void OnKillEntity();
    void OnDamageEntity();
    void OnDebugScript();
    void OnDebugScriptR();
    void OnDebugScript0();
    void OnDebugScriptStep();
    void OnReloadScript();
    void OnFeatureTest() {}
    void OnCameraKeyPressed();
    void OnCameraKeyReleased();
    void OnCameraSpeedUp();
    void OnCameraSpeedDown();
    void OnChangeCameraMode();
    void OnReloadGame();
    void OnCenterEntityA();
    void OnCenterEntityB();
    void OnCenterScreen();
    void OnCenterScreenDebug();
    void OnRadarOnOff();
    void OnGroupSelection(int n);
    void OnGroupRecallSelection(int n);
    void OnGroupGotoSelection(int n);
    void OnShipTypes1();
    void OnShipTypes2();
    void OnShipTypes3();
    void OnShipTypes4();
    void OnHPBarsPressed();
    void OnHPBarsReleased();
    void OnHPBarsToggle();
    void OnDeploy();
    void OnDebugPrevPod();
    void OnDebugNextPod();
    void OnDebugPrevShip();
    void OnDebugNextShip();
    void OnStopCamera();
    /// Rotation, pitch and zoom keys, with the direction -1 or 1; the wheel passes a zoom step of 2 or -2.
    void OnCameraRotate(int direction);
    void OnCameraPitch(int direction);
    void OnCameraZoom(int step);
    /// Says, now and then, that a zoom key can take the camera no closer or no farther.
    void SayWhenZoomStops(bool closer);
    void OnCameraUp();
    void OnCameraDown();
    void OnPrevProfiler();
    void OnNextProfiler();
    void OnEditor();
    void OnEffectEditor();

    // Buttons.
    void OnSquadButton(int index);
    void OnSolarSystemButton(int n);
    void OnPlanetInfoButton();
    void OnSquadInfoButton();
    void OnStartMenuButton();
    void OnEmpireInfoButton();

    // The star map's state; the comments name each member's use.
    int32_t m_MouseMode = MOUSE_PLAIN;
    bool m_AnimMode = false;            ///< Changed only by SetAnimMode.
    bool m_LabelsDrawn = false;         ///< A map label was drawn this frame.
    int32_t m_FramesSinceShown = 0;     ///< Up to 15; advisor messages wait until it exceeds 2.
    bool m_CameraRefreshEnabled = true; ///< Edge scrolling moves the camera.
    bool m_LevelStartSavePending = false;
    bool m_FirstShow = true; ///< The next show runs its once-per-level set-up.
    std::unique_ptr<cDirectionalLight> m_InterfaceLightA;
    std::unique_ptr<cDirectionalLight> m_InterfaceLightB;
    cVellocControl* m_EntityNameText = nullptr;
    cVellocControl* m_SolarSystemNameText = nullptr;
    cCameraEntity* m_Camera = nullptr;        ///< The world's game camera, cached at each show and switch.
    cSpaceEntity* m_FollowedEntity = nullptr; ///< Changed only by SetFollowedEntity.
    cSpaceEntity* m_BoxShip = nullptr;        ///< Own ship picked at the press that became a box.
    tArray<int32_t> m_AlertSystemRows;        ///< Solar-system rows with an own planet in battle.
    bool m_CameraStopped = false;
    cSpaceEntity* m_PickedEntity = nullptr; ///< Picked by the last left press.
    bool m_PickPending = false;
    bool m_CameraDragged = false;
    bool m_CursorFrozen = false;
    bool m_StartMenuOpen = false;
    bool m_StartMenuSquad = false;
    bool m_StartMenuPlanet = false;
    bool m_Closing = false;      ///< The panels slide out before another full screen opens.
    bool m_CloseRequest = false; ///< The panels are out: the draw deactivates the screen.
    bool m_ZoomDragged = false;
    float m_RightPressX = 0;
    float m_RightPressY = 0;
    float m_DragAllowance = 0;
    int32_t m_FollowMode = 0; ///< 1 while the camera follows m_FollowedEntity.
    int32_t m_SpecialCameraMode = 0;
    float m_FollowApproachDistance = -1; ///< Still to cover while the camera approaches; -1 not measured.
    uint32_t m_LastLeftPressTime = 0;    ///< Milliseconds, for the 500 ms double click.
    tArray<cSpaceEntity*> m_Selection;
    cSpaceEntity* m_HoverEntity = nullptr;
    /// What the map's hint was last built from, so that a still frame builds no text.
    struct cHintInputs
    {
        bool m_Built = false;
        CString m_Cursor;
        const cSpaceEntity* m_Hover = nullptr;
        bool m_HoverSelected = false;
        CString m_HoverName;
        const cShip* m_FirstShip = nullptr;
        int m_Ships = 0;
        int m_MaxShips = 0;
        CString m_GroupName;
        CString m_Refusal;
        CString m_Hint;

        /// Takes the new inputs; false when they are those of the last hint.
        bool Take(const CString& cursor, const cSpaceEntity* hover, const cGroup* group, const CString& refusal);
    };
    cHintInputs m_HintInputs;
    // Its zoomed-out view, the top view within it, the held "Arrow" key and the hit-point bars are the game's view
    // modes (ViewModes()), which the simulation's overlays and camera follow.
    bool m_SmallInfoShown = true;
    bool m_NamesShown = true;
    tRef<cImage3d> m_JumpNodeIconActive;
    tRef<cImage3d> m_JumpNodeIconClosed;
    float m_NamesFade = 0; ///< 0 to 255.
    int32_t m_ListSystemButton = -1;
    int32_t m_ListHoverIndex = -1;
    int32_t m_SquadListRow = -1; ///< None until a squad button is pressed.
    int32_t m_ScreenshotCounter = 0;
    bool m_ScreenshotMode = false;
    int32_t m_SquadListCount = -1;
    CString m_PlanetInfoText;
    CString m_SquadInfoText;
    int32_t m_ListHoverValue = 0;
    cSpaceEntity* m_ListChosenPlanet = nullptr;
    cGroup* m_ListChosenSquad = nullptr;
    cGroup* m_ListHoverSquad = nullptr;
    cSolarSystem* m_ListSystem = nullptr;
    std::array<cRingMarker, RING_MARKER_COUNT> m_Pings;
    std::array<cInterfaceTrack, TRACK_COUNT> m_Tracks;
    float m_BlinkPhase = 0; ///< Radians; the 60-per-second refresh adds 0.1.
    int32_t m_PingThrottle = 30;
    std::array<cPanelRecord, SYSTEM_BUTTON_COUNT> m_SystemPanels;
    std::array<cPanelRecord, PLANET_LIST_COUNT> m_PlanetList;
    std::array<cPanelRecord, SQUAD_BUTTON_COUNT> m_SquadPanels;
    std::array<std::array<int32_t, MOONS_PER_PLANET>, PLANET_LIST_COUNT> m_PlanetListValues{};
    std::array<cSquadListEntry, SQUAD_LIST_COUNT> m_SquadList;
    std::unique_ptr<cDynamicModel> m_PanelModel; ///< The start menu's model.
    tVec3<float> m_ListReturnPos{0, 0, 0};
    float m_ListReturnDistance = 0;
    int32_t m_ListReturnSystem = 0;
    tRef<cImage3d> m_InfoPicture;
    /// What the own empire's panel line was last formatted from, so that it is formatted again only on a change.
    struct cEmpireLineInputs
    {
        const cEmpire* m_Empire = nullptr;
        float m_Money = 0;
        std::vector<float> m_Categories;
        float m_UpkeepPercentage = 0;
        float m_NeededUpkeep = 0;
        const cInvention* m_Invention = nullptr;
        CString m_InventionName;
        CString m_Line;
    };
    mutable cEmpireLineInputs m_EmpireLine;
    /// What a group's panel line depends on besides its name and its first ship's status.
    struct cGroupLineKey
    {
        const cGroup* m_Group = nullptr;
        const cShip* m_FirstShip = nullptr;
        const cInvention* m_FirstInvention = nullptr; ///< Gives the class word of the group's name.
        const cEmpire* m_Owner = nullptr;
        const cEmpire* m_Own = nullptr;
        float m_Money = 0; ///< The own empire's, for an own group.
        bool m_ShortOfUpkeep = false;
        int m_Ships = 0;
        int m_MaxShips = 0;
        bool m_Escaping = false;
        const cSpyMission* m_CurrentMission = nullptr;
        const cSpyMission* m_DefaultMission = nullptr;
        int m_MissionStatus = -1;
        bool m_Transports = false;
        int m_TransportedPersons = 0;
        bool m_ProductionTarget = false;

        bool operator==(const cGroupLineKey&) const = default;
    };
    /// What the selected group's panel line was last formatted from.
    struct cGroupLineInputs
    {
        bool m_Built = false;
        cGroupLineKey m_Key;
        CString m_GroupName;
        CString m_Status;
        CString m_Line;
    };
    mutable cGroupLineInputs m_GroupLine;
    CString m_InfoPanelText;                       ///< Rewritten by every frame's panel.
    std::string_view m_InfoPanelFont;              ///< The font that the panel's text took in the last frame.
    bool m_InfoPanelDrawn = false;                 ///< The panel stood on the map in the last frame.
    std::optional<uint64_t> m_ZoomLimitNoticeTime; ///< Of the clock, when a zoom key last said it could go no further.
    mutable int m_InfoPanelBar = -1; ///< The percent of the panel's level bar in the last frame; -1 when it had none.
    std::array<tRef<cImage3d>, HERO_PICTURE_COUNT> m_HeroPictures;
    std::array<tRef<cImage3d>, RANK_PICTURE_COUNT> m_RankPictures;
    tRef<cImage3d> m_ProductionIcon;
    tRef<cImage3d> m_ResearchIcon;
    tRef<cImage3d> m_SpyIcon;
    tRef<cImage3d> m_UnderAttackIcon;
    tRef<cImage3d> m_FromHQIcon;
    tArray<cPlanet*> m_CyclePlanets;
    tArray<cGroup*> m_CycleSquads;
    /// The ten numbered sets live in the simulation (cStoredGroupSets), which saves them; this is a view of them.
    cGroupSelection& StoredGroup(int n) const;
    bool m_BriefingTour = false;
    float m_BriefingTourTimer = 50;
    int32_t m_BoxStartX = -1;
    int32_t m_BoxStartY = -1;
    int32_t m_BoxEndX = -1;
    int32_t m_BoxEndY = -1;
    int32_t m_LabelResetCounter = 0; ///< Up to 300, by the 30-per-second refresh.
    bool m_RadarOn = true;
    tVec3<float> m_FarthestPairA{0, 0, 0};
    tVec3<float> m_FarthestPairB{0, 0, 0};
    std::vector<uint8_t> m_LabelGrid; ///< 800 x 600 cells, column by column: cell (x, y) is 600 x + y.
    tArray<cGroupLabel> m_GroupLabels;
    tArray<cMarkedGroup> m_MarkedGroups;
    tArray<cLabelHit> m_LabelHits;
    tArray<cPlanetMark> m_PlanetMarks;
    std::vector<int>
        m_DebugInfoEntities; ///< Identifiers of the highlighted entities whose overlay the next frame draws.
    tArray<cArrowRecord> m_Arrows;
    std::vector<cOrbitRingRecord> m_OrbitRings;
    std::vector<int> m_DebugCircleShips; ///< Identifiers.
    bool m_SavedZoomOutMode = false;
    float m_Letterbox = 0; ///< 0 to 1: how far the letterbox bars are in.
    float m_LetterboxLastTime = 0;
    bool m_LeftDown = false;
    bool m_RightDown = false;
    bool m_LeftHeldDuringRight = false;
    bool m_RightHeldDuringLeft = false;
    std::array<bool, SQUAD_BUTTON_COUNT> m_RowInBattle{};
    std::array<int32_t, SQUAD_BUTTON_COUNT> m_RowAllowance{};
    bool m_CameraKeyRecording = false;
    bool m_AnimModeByKey = false;
    CString m_LevelPath; ///< What "ReloadGame" starts again.

    // Members of the periodic refreshes and the pickers.
    line3 m_MouseRay;                        ///< The pick ray through the mouse, anew at every 30-per-second refresh.
    cPlanet* m_ListHoverPlanet = nullptr;    ///< The last planet hovered in the open list, whose moons are shown.
    cSpaceEntity* m_ListHoverShip = nullptr; ///< The first ship of the squad under the mouse in the open list.
    std::array<std::unique_ptr<cModel>, PLANET_LIST_COUNT * MOONS_PER_PLANET> m_MoonIcons;
    cVellocScreen* m_ViewportScreen = nullptr; ///< The game viewport's interface screen, which has keys of ours.

    /// Whether the interface screen of that name exists and is shown.
    static bool IsScreenActive(const char* name);
    static cCameraEntity* WorldCamera();
    static cEmpire* OwnEmpire();
    /// The modifier keys held now, which a click on a target passes with its order.
    static cOrderKeys HeldOrderKeys();
    static cSolarSystem* ShownSystem();
    /// The colour of the entity's owner, or white without one.
    static argb OwnerColor(const cSpaceEntity& entity);
    static bool IsShiftDown();
    static bool IsEditorShown();
    /// A screen switch was asked for in this frame or is under way: the map's mouse then does nearly nothing.
    static bool IsSwitchPending();

    /// Where the mouse ray meets the plane through `point` with that normal. False when it runs along the plane,
    /// and then nothing may be ordered to that point.
    bool MouseOnPlane(const tVec3<double>& point, const tVec3<double>& normal, tVec3<double>& hit) const;

    /// The selected group at that index if the player may command it, else null.
    cGroup* CommandableGroup(int index) const;
    /// The top speed of the slowest selected group that is not deployed and can move; 0 for none.
    float SlowestSelectedSpeed() const;
    bool IsInSelection(cSpaceEntity* entity) const;
    bool IsEntityMenuOpen() const;
    void FocusCameraOnEntity(cSpaceEntity* entity, bool far);

private:
    enum eHitTest
    {
        HIT_NO,
        HIT_YES,          ///< The pick ray meets the entity's model.
        HIT_ICON,         ///< Within the square of its icon in the zoomed-out view.
        HIT_NEAR,         ///< Not over the entity, but near enough to its centre on the screen to count.
        HIT_NOT_PICKABLE, ///< Not selectable, without a model, or a group: no hit area stands in for it either.
    };

    // The refreshes and the follow camera.
    bool FollowStep(float frameTime);
    cSpaceEntity* FindEntityUnderMouse();
    void ShowCommandCursor();
    void SlidePanels();

    // Cycling, and selections by kind.
    void BuildSquadCycleList(bool ownOnly);
    void BuildPlanetCycleList(bool ownOnly);
    cGroup* GetNextCycleSquad(int index) const;
    cGroup* GetPreviousCycleSquad(int index) const;
    cPlanet* GetNextCyclePlanet(int index) const;
    cPlanet* GetPreviousCyclePlanet(int index) const;
    void ShowCycleEntry(cSpaceEntity& entity);
    void CycleSquads(bool forwards);
    void CyclePlanets(bool forwards, bool ownOnly);
    void SelectShipType(int key);

    // The pickers.
    void OnSquadPickerGroupGone(cEntity* group);
    void ShowSquadIcon(int i, cGroup& group, cShip& leader, cModel& icon, const cGroup* previous);
    void OnPlanetPickerEntityGone(cEntity* entity);
    cModel* PlaceListSlot(size_t k, float row, float scale);
    void ShowMoons(float row, const cSpaceEntity* previous);
    void HoverListEntity(cSpaceEntity& entity, cModel& icon, const cSpaceEntity* previous, argb ring,
                         bool changeDistance);
    void MarkOwner(cSpaceEntity& planet, cModel& icon);
    void ShowPickerInfo(cSpaceEntity& entity, cModel& icon);
    std::array<std::unique_ptr<cModel>, PLANET_LIST_COUNT> m_PlanetIcons; ///< Shown by the slots of m_PlanetList.

    std::vector<cSpaceEntity*> m_Watched;     ///< The entities that carry our selection subscriptions and marks.
    std::vector<cColorVertex> m_RingVertices; ///< The selection rings of one frame, drawn at once.
    mutable std::map<CString, tRef<cImage3d>> m_Emblems; ///< The empires' pictures, by name, once loaded.

    bool SelectionHasOwner(bool own) const;
    void Watch(cSpaceEntity& entity);
    void Unwatch(cSpaceEntity& entity);
    void RemoveFromSelection(cSpaceEntity* entity);
    eHitTest HitTestEntity(cSpaceEntity* entity) const;
    /// The same, and in the zoomed-out view also the entity's label, which counts as near.
    eHitTest HitTestWithLabel(cSpaceEntity* entity) const;

    void AddDesignArea(const char* name, int x, int y, int width, int height,
                       std::initializer_list<cDesignAreaTrigger> triggers);
    void EnterAnimMode();
    void LeaveAnimMode(bool keepZoomOut);
    void ResetTracks();
    void ShowStartMenuModel();
    cVellocControl* MemberButton(int member) const;
    int MemberUnderCursor() const; ///< 1 to 5, or 0 for none.
    void HighlightStartMenuMember();
    void RunStartMenuMember(int member);
    void UpdateStartMenuOffer();

    void PlayReply(const char* reply, const cSpaceEntity& entity);
    /// Selects stored selection n; with goTo, first shows the solar system of its first group outside a jump and
    /// points the camera at that group.
    void RecallStoredGroup(int n, bool goTo);
    /// The design areas, the 3D rings, the recorded marks, the selection box and the position selector.
    void DrawSelectionsAndPositionSelector();
    void PreHighlightBoxedGroups();
    void DrawMapMarks();
    void DrawSquadAllowance();
    void DrawStatusLines();
    void DrawPlanetMarks();
    struct cInfoPanel;
    const cImage3d* EmpireEmblem(const cEmpire* empire) const;
    static CString MoneyText(const cEmpire& empire);
    void DrawLevelBar(int percent, argb upper, argb lower, const tRef<cImage3d>& icon) const;
    void DescribeEntity(cSpaceEntity& entity, cInfoPanel& panel) const;
    void DescribePlanet(cPlanet& planet, cInfoPanel& panel) const;
    void DescribeGroup(cGroup& group, cInfoPanel& panel) const;
    CString GroupLine(const cGroup& group, const cShip& first, const CString& status) const;
    void DescribeSquads(cInfoPanel& panel) const;
    void DescribeOwnEmpire(cInfoPanel& panel) const;
    void AddHeroPicture(const cHero& hero, cInfoPanel& panel) const;
    void DrawProductionBar(const cPlanet& planet) const;
    void AddSelectionRing(const cSpaceEntity& entity, float strength, std::vector<cColorVertex>& lines) const;
    void DrawSpeedTexts(const cScene& scene) const;
    void DrawHitPointBars();
    void DrawOverview();
    void UpdateCursorShape();
    void UpdateHints();
    CString BuildHint(const CString& cursor, const cGroup* hoveredGroup, const CString& refusal) const;
    /// Why a selected coloniser cannot colonise the planet under the pointer, as the planet tells it; empty when
    /// none is selected or it can. The hint shows it where the cursor offers no command.
    CString ColonisationRefusal() const;
    /// "Under production" when every own group of the selection is still being built, so that the hint over an
    /// entity says why the order that the cursor refuses cannot be given yet; else empty.
    CString ProductionRefusal() const;
    void ForgetLabelPlaces();
    void DrawLabel(cSpaceEntity& entity, const cMapLabel& label, tVec2<float> anchor);
    void StepDebugIndexes(bool groups, int step);
    void ResetListHover();
    void ReturnListCamera();
    void FocusOnSelection();
    void PickAtPress(uint32_t now);
    void KeepPressOnSelection();
    void SelectInBox();
    void SelectPicked();
    void SendForcedMove();
    void DragCamera(float dx, float dy, bool reversedY);
    void IssueGroupOrders();
    bool SendTargetCommand(cGroup* group, cSpaceEntity* target, bool& attackReply);
    void SendProductionRedirects();
    void SendJumpRedirects();

    void ConnectGuiHelper();
    void LoadPictures();
    void BindAll();
    void BindScreenAndMouse();
    void BindViewportKeys();
    void BindStarmapKeys();
    void BindStoredGroupKeys();
    void BindButtons();
    template <auto Method> void BindViewportKey(std::string_view name, int id);
    template <auto Method> void BindViewportKey(std::string_view name, int id, int value);
};

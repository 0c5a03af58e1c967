#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Quat.h"
#include "COMMON/Math/Vec3.h"
#include "game/GUI/GameScreen.h"

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class cCameraEntity;
struct cCameraView;
class cEditorEntities;
class cEditorItem;
class cEditorNode;
class cEntity;
class cPrototypeCatalogue;
class cSpaceEntity;
class cVellocEditField;
class cVellocListBox;

/// The editor of solar systems, over the star map of a running level: it walks the level's solar systems, places,
/// clones, deletes, moves, turns and scales their entities, edits their keys, and writes a solar system back into
/// its file in the level's directory, with its ambient grid. It opens and closes from the star map, and starts the
/// level afresh from its files both times, so that it always works on the level as the files describe it. It is open
/// while its interface screen is active. Its selected entity is the first of the star map's selection.
class cEditorScreen : public cGameScreen, public tSingleton<cEditorScreen>
{
public:
    static constexpr const char* SETTINGS_FILE = "inf/editor.inf";
    static constexpr const char* PROTOTYPE_DIRECTORY = "game_inf/prototypes/";
    /// The cursor's point when its ray misses the editing plane.
    static constexpr float INVALID_POINT = -100000.0f;
    static constexpr int HEIGHT_STEPS = 5000;
    /// The least size along an axis that the panel and the file hold: they show a scale with two decimals, and so a
    /// smaller one as 0, which leaves the entity with no size once the level starts again.
    static constexpr float SMALLEST_SCALE = 0.01f;
    /// The longest name of a solar system or StringID that the editor takes: the map and the lists show names in
    /// narrow places.
    static constexpr int MAX_NAME_LENGTH = 40;
    /// The fields of an entity's and of the solar system's name.
    static constexpr const char* NAME_FIELDS[] = {"EntityName", "SolarSystemName"};

    /// Reads the settings; one that is missing, or a box without Min below Max on each axis, leaves the editor shut
    /// with a message instead.
    cEditorScreen();
    ~cEditorScreen() override;

    bool IsUsable() const { return m_SettingsError.IsEmpty(); }
    const CString& GetSettingsError() const { return m_SettingsError; }

    // Opening and closing, on behalf of the star map's key.
    /// Opens the editor over the star map, or closes it and plays the level again from its files; with unsaved
    /// changes it asks first.
    void Toggle();
    void OnCloseAnswered(int answer);
    /// In the editor, starts the level again from its files and loses what is unsaved, without asking.
    void ReloadLevel();

    // The selection: the star map's.
    cSpaceEntity* GetSelectedEntity() const;
    void SelectEntity(cSpaceEntity* entity);

    /// An entity that is going: no entry, orbit centre or list row keeps it.
    void ForgetEntity(const cEntity& entity);
    /// A world that the editor did not close itself takes the edited level with it: the editor closes, holding nothing
    /// of it, and saves nothing into its file.
    void OnWorldDestroyed();

    /// Reports in the editor's box, and as a system message.
    void Tell(const CString& text) const;
    /// Tells why a typed value was not taken; the box says it until another report, or until a typed value is.
    void Refuse(const CString& text);

    /// Why an entity cannot be called so: empty, another entity's, one that an entity of another solar system names,
    /// or one that the solar system's file could not hold. Empty when it can.
    CString RefusalOfName(const CString& stringID, const cEntity& entity) const;
    /// Why an entity cannot be deleted: its solar system's sun, or one that another entity's key names, which would
    /// then name nothing. Empty when it can.
    CString RefusalOfDeletion(const cSpaceEntity& entity) const;

    // Lists and panel.
    void FillPrototypeList();
    void FillEntityList();
    void SelectInEditor(cSpaceEntity* entity);
    void SelectInEntityList(cSpaceEntity* entity);
    /// Empties the property list and closes its value editor, holding no pointer into a key tree.
    void ClearPropertyList();
    void RefreshEntityPanel();

    // The level and its solar-system file.
    void RestartLevel(const CString& scenarioFile);
    void SelectSolarSystem(const CString& stringID);
    /// Enlarges the planets of a file written before version 2, once per planet of a world.
    void UpgradePlanetDiameters();

    // The editing plane.
    tVec3<float> CursorToWorld(tVec2<float> virtualPoint) const;
    /// The visible part of the editing plane as the mini-map frames it: the lines between the screen's corners cast
    /// onto the plane, each cut to the mini-map. A corner whose ray never meets the plane ahead lies far along it.
    std::vector<std::array<tVec2<float>, 2>> MiniMapViewFrame() const;
    void UpdateCursorPosition();
    /// The cursor line "X: ... Y: ... Z: ...", each figure in a column of its own that holds seven digits, a sign and
    /// a decimal.
    static CString CursorPositionText(const tVec3<float>& point);
    void FindOrbitCentre(cSpaceEntity& entity);
    uint32_t RefreshEditor(int channel = 0);

    /// Makes an entity from a prototype file at the cursor in the shown solar system, with its entry; null, with a
    /// message, when the file or its type cannot make one.
    cSpaceEntity* CreateFromPrototype(const CString& prototypeFile);

    // Handlers, as the constructor binds them.
    void OnPlaceEntityEmpirePressed(int empire);
    void OnScrollBarChanged();
    void OnCursorPosDrawn();
    void OnBackgroundLeftHeld();
    void OnBackgroundLeftReleased();
    void OnBackgroundLeftPressed();
    void OnMapButtonHeld();
    void OnBackgroundRightHeld();
    void OnBackgroundRightReleased();
    void OnBackgroundRightPressed();
    void OnBackgroundMouseMoved();
    void OnEntityListBoxChanged();
    void OnEntityListBoxPressed();
    void OnScreenActivated();
    void OnScreenDeactivated();
    void OnDeletePressed();
    void OnCreatePressed();
    void OnClonePressed();
    void OnEntityNamePressed();
    void OnEntityFieldChanged();
    /// A name field that holds the longest name the editor takes says so as it refuses a further character.
    void OnNameFieldKey(int field);
    void OnPropEntityListBoxChanged();
    void OnPropEntityEditFocusLost();
    void OnPropEntityEditChanged();
    void OnSavePressed();
    void OnReloadPressed();
    void OnReloadAnswered(int answer);
    void OnNextSolarSystemReleased();
    void OnNextSolarSystemAnswered(int answer);
    void OnPreviousSolarSystemReleased();
    void OnPreviousSolarSystemAnswered(int answer);
    void OnEntityMoveUpHeld();
    void OnEntityMoveDownHeld();
    void OnEntitySetZeroZReleased();
    void OnShowPanelsPressed();
    void OnCameraMoveUpHeld();
    void OnCameraMoveDownHeld();
    void OnCameraSetZeroZReleased();
    void OnStepEntityReleased(int step);
    void OnRotateClearHeld();
    void OnRotateAboutZHeld(int direction);
    void OnRotateAboutXHeld(int direction);
    void OnRotateAboutYHeld(int direction);
    void OnMouseWheel();
    void OnSolarSystemNameChanged();
    void OnSolarSystemNameFocusLost();

    // Rectangle selection.
    void BeginRectangleSelection();
    void DrawRectangleSelection();
    void EndRectangleSelection();

    tVec3<float> m_MinDimensions;
    tVec3<float> m_MaxDimensions;
    float m_EditHeight = 0;
    tVec2<float> m_GridSize;
    int m_GridRes = 1; ///< Cells a side, from 1 to 1000.
    bool m_IgnoreScrollBarChange = false;
    bool m_Scaling = false;
    tVec3<float> m_ScaleAtDragStart;
    bool m_Moving = false;
    tVec3<float> m_PositionAtDragStart;
    bool m_Rotating = false;
    quat m_RotationAtDragStart;
    tVec2<float> m_DragStartMouse;
    tVec3<float> m_CursorPoint{INVALID_POINT, 0, 0};
    std::unique_ptr<cPrototypeCatalogue> m_Bases;
    cEditorNode* m_PropertyNode = nullptr;
    cEditorItem* m_SelectedProperty = nullptr;
    bool m_Modified = false;
    float m_OrbitRadius = 0;
    cSpaceEntity* m_OrbitCentre = nullptr;
    cSpaceEntity* m_ListEntity = nullptr; ///< Only compared.
    int m_LabelMode = 0;                  ///< 0 no labels, 1 StringIDs, 2 names.
    int m_FileVersion = 0;
    bool m_RectangleSelecting = false;
    tVec2<float> m_RectangleStart;
    cVellocEditField* m_SolarSystemNameField = nullptr;
    CString m_LevelDirectory;
    std::unique_ptr<cEditorEntities> m_Entities;
    CString m_SolarSystemFile; ///< Empty while the shown solar system has no file of its own.

private:
    void ReadSettings();
    void BindHandlers();
    void BindPlacingKeys();
    void BindPanelFields();
    void SetHeightControls(int barPosition);
    cCameraEntity* SystemCamera() const;
    cVellocListBox* List(std::string_view name) const;
    void SetFieldText(std::string_view field, const CString& text) const;
    void ShowSolarSystemName() const;
    void Close();
    /// With unsaved changes, asks whether they may be lost and hands the answer on; without, answers yes at once.
    void AskBeforeLosingChanges(void (cEditorScreen::*answered)(int));
    /// A typed value was taken: a refusal that the box still shows no longer holds, and the box shows its hint again.
    void WithdrawRefusal();
    /// An edit succeeded: the solar system has unsaved changes, and a refusal shown before no longer holds.
    void MarkChanged();
    /// A ship that no empire owns would stop every start of the level on a warning: a new one is saved as the
    /// player's empire's, and the box says so. Without any empire to own it, it is taken away again; false then.
    bool GiveOwnerToShip(cSpaceEntity& entity);
    /// The box shows its hint again in place of `shown`, a report that no longer holds, if it still shows it.
    void Withdraw(CString& shown);
    CString InfoBoxText() const;
    /// Drops everything that stands for the edited level: its entries, the rows, the selection's helpers, its file.
    void ForgetEditedLevel();
    /// Entries and live entities that name an entity by its old StringID name it by its new one.
    void RenameReferences(const CString& oldID, const CString& newID);
    /// Why the first of the panel's number fields that holds no number is refused; none when each holds one.
    std::optional<CString> WhyANumberIsRefused() const;
    /// Tells the failure's words after `what`, and logs its whole text.
    void TellFailure(std::string_view what, const std::exception& error) const;
    void AfterSolarSystemChosen();
    void SwitchSolarSystem(int index);
    void WriteSolarSystemFile();
    /// Throws, naming the entity, for an entry that the file would give back otherwise.
    void ThrowUnlessEachEntityReadsBack() const;
    /// Throws, naming the file and the entity, for a value of the file's text that the level's load would refuse.
    void ThrowUnlessTheLevelTakes(const CString& text) const;
    void ThrowUnlessTheLevelReads(const CString& text) const;
    void RewriteBinaryTwins() const;
    void MoveCameraTo(const tVec3<float>& target) const;
    void RotateSelected(const tVec3<float>& axis, int direction);
    void LiftSelected(float dz);
    void DrawGrid(const cCameraView& view) const;
    void DrawSelectionBox(const cCameraView& view) const;
    void DrawLabels() const;
    void DrawOrbitCircle(const cCameraView& view) const;
    void DrawMiniMap();
    tVec2<float> MiniMapPoint(float x, float y) const;
    void DrawMapLine(tVec2<float> from, tVec2<float> to, uint32_t colour) const;

    CString m_SettingsError;
    CString m_InfoHint;     ///< The info box's text in the interface description, shown again at every opening.
    CString m_RefusalShown; ///< The box's text as the last refusal left it.
    CString m_SavedShown;   ///< The box's text as the last save left it, which the next change makes untrue.
    CString m_ScenarioFile; ///< Of the level that the editor plays, kept for its closing.
    int m_GameModeBeforeEditor = 0;
    bool m_ClosingWorld = false;                   ///< While the editor itself closes or restarts the world.
    std::vector<const cEntity*> m_UpgradedPlanets; ///< Of the current world.
};

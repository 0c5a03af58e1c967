#include "game/GUI/Editor/EditorScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorEntities.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/PrototypeCatalogue.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr uint32_t MESSAGE_COLOUR = 0xFFFFFFFF;
constexpr int MAX_GRID_RES = 1000;
constexpr float CAMERA_SPEED = 60.0f;
constexpr const char* CHANGES_LOST_QUESTION = "Do You really want to loose your changes?";

tVec3<float> ReadVector(const cIASection& root, std::string_view key, int count)
{
    const cIAItem& item = root.RequireItem(key);
    tVec3<float> value;
    for (int i = 0; i < count; ++i)
    {
        if (!item.HasValue(i) || !item.IsNumber(i))
            throw cFileException(root.GetFileName(), CStringFormat("%s needs %d numbers", CString(key), count));
        value[i] = item.GetFloat(i);
    }
    return value;
}
} // namespace

cEditorScreen::cEditorScreen() : cGameScreen("Editor")
{
    m_Bases = std::make_unique<cPrototypeCatalogue>();
    try
    {
        ReadSettings();
    }
    catch (const std::exception& error)
    {
        // The editor stays shut; the game runs on without it.
        m_SettingsError = FailureText(error);
    }
    BindHandlers();
    if (auto* bar = KindCast<cVellocScrollBar>(m_Screen ? m_Screen->FindControl("ScrollBar") : nullptr))
        bar->SetPosition(HEIGHT_STEPS / 2.0f);
    m_EditHeight = m_MinDimensions.z + (m_MaxDimensions.z - m_MinDimensions.z) / HEIGHT_STEPS * (HEIGHT_STEPS / 2);
    if (auto* text = KindCast<cVellocText>(m_Screen ? m_Screen->FindControl("HeightValue") : nullptr))
        text->SetText(CStringFormat("%d", static_cast<int>(m_EditHeight)));
    if (const auto* info = KindCast<cVellocText>(m_Screen ? m_Screen->FindControl("InfoBoxText") : nullptr))
        m_InfoHint = info->GetText();
}

cEditorScreen::~cEditorScreen() = default;

void cEditorScreen::ReadSettings()
{
    const cInfAnalyzer settings(SETTINGS_FILE, {.m_ThrowErrors = true});
    const cIASection& root = settings.GetRootSection();
    m_MinDimensions = ReadVector(root, "MinDimensions", 3);
    m_MaxDimensions = ReadVector(root, "MaxDimensions", 3);
    const tVec3<float> gridSize = ReadVector(root, "GridSize", 2);
    m_GridSize = {gridSize.x, gridSize.y};
    // The grid's centre is the camera's target divided by a cell's size; a cell of no size has no centre.
    if (!(gridSize.x > 0 && gridSize.y > 0) || !std::isfinite(gridSize.x) || !std::isfinite(gridSize.y))
        throw cFileException(SETTINGS_FILE, "GridSize must be two positive numbers");
    // A fraction of a cell, or millions of lines, would hang the frame.
    m_GridRes = std::clamp(FloatToInt(ReadVector(root, "GridRes", 1).x), 1, MAX_GRID_RES);
    for (int axis = 0; axis < 3; ++axis)
        if (!(m_MinDimensions[axis] < m_MaxDimensions[axis]))
            throw cFileException(SETTINGS_FILE, "MinDimensions must lie below MaxDimensions on every axis");
}

void cEditorScreen::BindHandlers()
{
    BindPlacingKeys();
    BindControl<&cEditorScreen::OnScrollBarChanged>("ScrollBar", EventValueChanged);
    BindControl<&cEditorScreen::OnCursorPosDrawn>("CursorPos", EventDraw);
    BindControl<&cEditorScreen::OnBackgroundLeftHeld>("Background", EventLeftHeld);
    BindControl<&cEditorScreen::OnBackgroundLeftReleased>("Background", EventLeftReleased);
    BindControl<&cEditorScreen::OnBackgroundLeftPressed>("Background", EventLeftPressed);
    BindControl<&cEditorScreen::OnMapButtonHeld>("MapButton", EventButtonHeld);
    BindControl<&cEditorScreen::OnBackgroundRightHeld>("Background", EventRightHeld);
    BindControl<&cEditorScreen::OnBackgroundRightReleased>("Background", EventRightReleased);
    BindControl<&cEditorScreen::OnBackgroundRightPressed>("Background", EventRightPressed);
    BindControl<&cEditorScreen::OnBackgroundMouseMoved>("Background", EventMouseMove);
    BindControl<&cEditorScreen::OnEntityListBoxChanged>("EntityListBox", EventValueChanged);
    BindControl<&cEditorScreen::OnEntityListBoxPressed>("EntityListBox", EventButtonPressed);
    BindScreen<&cEditorScreen::OnScreenActivated>(EventActivate);
    BindScreen<&cEditorScreen::OnScreenDeactivated>(EventDeactivate);
    BindHotKey<&cEditorScreen::OnDeletePressed>("Delete", EventKeyPressed);
    BindHotKey<&cEditorScreen::OnCreatePressed>("Create", EventKeyPressed);
    BindHotKey<&cEditorScreen::OnClonePressed>("Clone", EventKeyPressed);
    BindHotKey<&cEditorScreen::OnEntityNamePressed>("EntityName", EventKeyPressed);
    BindPanelFields();
    BindControl<&cEditorScreen::OnSavePressed>("Save", EventButtonPressed);
    BindControl<&cEditorScreen::OnReloadPressed>("Reload", EventButtonPressed);
    BindHotKey<&cEditorScreen::OnNextSolarSystemReleased>("NextSolarSystem", EventKeyReleased);
    BindHotKey<&cEditorScreen::OnPreviousSolarSystemReleased>("PreviousSolarSystem", EventKeyReleased);
    BindHotKey<&cEditorScreen::OnEntityMoveUpHeld>("EntityMoveUp", EventKeyHeld);
    BindHotKey<&cEditorScreen::OnEntityMoveDownHeld>("EntityMoveDown", EventKeyHeld);
    BindHotKey<&cEditorScreen::OnEntitySetZeroZReleased>("EntitySetZeroZ", EventKeyReleased);
    BindHotKey<&cEditorScreen::OnShowPanelsPressed>("ShowPanels", EventKeyPressed);
    BindHotKey<&cEditorScreen::OnCameraMoveUpHeld>("CameraMoveUp", EventKeyHeld);
    BindHotKey<&cEditorScreen::OnCameraMoveDownHeld>("CameraMoveDown", EventKeyHeld);
    BindHotKey<&cEditorScreen::OnCameraSetZeroZReleased>("CameraSetZeroZ", EventKeyReleased);
    BindHotKey<&cEditorScreen::OnStepEntityReleased>("NextEntity", EventKeyReleased, 1);
    BindHotKey<&cEditorScreen::OnStepEntityReleased>("PreviousEntity", EventKeyReleased, -1);
    BindHotKey<&cEditorScreen::OnRotateClearHeld>("RotateClear", EventKeyHeld);
    BindHotKey<&cEditorScreen::OnRotateAboutZHeld>("Rotate1", EventKeyHeld, -1);
    BindHotKey<&cEditorScreen::OnRotateAboutXHeld>("Rotate2", EventKeyHeld, -1);
    BindHotKey<&cEditorScreen::OnRotateAboutYHeld>("Rotate3", EventKeyHeld, -1);
    BindHotKey<&cEditorScreen::OnRotateAboutZHeld>("RotateB1", EventKeyHeld, 1);
    BindHotKey<&cEditorScreen::OnRotateAboutXHeld>("RotateB2", EventKeyHeld, 1);
    BindHotKey<&cEditorScreen::OnRotateAboutYHeld>("RotateB3", EventKeyHeld, 1);
    if (cVellocControl* changed = RequireControl("Changed"))
        changed->Hide();
    BindScreen<&cEditorScreen::OnMouseWheel>(EventMouseWheel);
    BindScreen<&cEditorScreen::OnWorldDestroyed>(EventWorldDestroyed);
    m_SolarSystemNameField = RequireControl<cVellocEditField>("SolarSystemName");
    if (m_SolarSystemNameField)
    {
        m_SolarSystemNameField->SetEvent(
            cEvent::Make<&cEditorScreen::OnSolarSystemNameChanged>(EventValueChanged, this));
        m_SolarSystemNameField->SetEvent(
            cEvent::Make<&cEditorScreen::OnSolarSystemNameFocusLost>(EventFocusLost, this));
    }
}

void cEditorScreen::BindPlacingKeys()
{
    static constexpr const char* KEYS[] = {"PlaceEntityEmpire0", "PlaceEntityEmpire1", "PlaceEntityEmpire2",
                                           "PlaceEntityEmpire3", "PlaceEntityEmpire4", "PlaceEntityEmpire5",
                                           "PlaceEntityEmpire6"};
    for (int empire = 0; empire < static_cast<int>(std::size(KEYS)); ++empire)
        BindHotKey<&cEditorScreen::OnPlaceEntityEmpirePressed>(KEYS[empire], EventKeyPressed, empire);
}

void cEditorScreen::BindPanelFields()
{
    for (const char* field : {"EntityName", "EntityPosX", "EntityPosY", "EntityPosZ", "EntityScaleX", "EntityScaleY",
                              "EntityScaleZ", "EntityRotX", "EntityRotY", "EntityRotZ", "EntityRotW"})
        BindControl<&cEditorScreen::OnEntityFieldChanged>(field, EventValueChanged);
    for (int field = 0; field < 2; ++field)
        BindControl<&cEditorScreen::OnNameFieldKey>(NAME_FIELDS[field], EventKeyPressed, field);
    BindControl<&cEditorScreen::OnPropEntityListBoxChanged>("PropEntityListBox", EventValueChanged);
    if (cVellocControl* edit = RequireControl("PropEntityEdit"))
        edit->Hide();
    BindControl<&cEditorScreen::OnPropEntityEditFocusLost>("PropEntityEdit", EventFocusLost);
    BindControl<&cEditorScreen::OnPropEntityEditChanged>("PropEntityEdit", EventValueChanged);
}

void cEditorScreen::Toggle()
{
    cStarmapScreen& map = cStarmapScreen::Get();
    if (!IsActive())
    {
        if (!cWorld::GetIfExists())
            return;
        if (!IsUsable())
        {
            Tell(m_SettingsError);
            return;
        }
        if (cCameraEntity* camera = SystemCamera())
            cGuiHelper::Get().SaveCameraView(*camera);
        m_GameModeBeforeEditor = cWorld::Get().m_GameMode;
        map.m_Screen->Deactivate();
        m_Screen->Activate();
        map.m_Screen->Activate();
        map.HidePanels();
        return;
    }
    // Closing plays the level from its files: what is not saved is gone, as after Reload.
    AskBeforeLosingChanges(&cEditorScreen::OnCloseAnswered);
}

void cEditorScreen::AskBeforeLosingChanges(void (cEditorScreen::*answered)(int))
{
    if (m_Modified)
        cMessageScreen::Get().Show(CHANGES_LOST_QUESTION, cMessageScreen::KIND_YES_NO,
                                   [this, answered](int answer) { (this->*answered)(answer); });
    else
        (this->*answered)(cMessageScreen::RESULT_YES);
}

void cEditorScreen::OnCloseAnswered(int answer)
{
    if (answer == cMessageScreen::RESULT_YES && IsActive())
        Close();
}

void cEditorScreen::Close()
{
    cStarmapScreen& map = cStarmapScreen::Get();
    if (cCameraEntity* camera = SystemCamera())
        cGuiHelper::Get().SaveCameraView(*camera);
    const CString scenario = m_ScenarioFile;
    cGame& game = cGame::Get();
    {
        const bool closing = std::exchange(m_ClosingWorld, true);
        game.CloseWorld();
        m_ClosingWorld = closing;
    }
    ForgetEditedLevel();
    m_Screen->Deactivate();
    try
    {
        game.StartLevel(scenario, m_GameModeBeforeEditor, 1, 0, "");
        game.StartWorld();
        game.m_LevelInPlay = true;
        game.StartPlay();
    }
    catch (const std::exception& error)
    {
        // The edited world is gone and its level no longer starts: the player goes on from the menu, where a box
        // names the file and the cause, as when a level chosen there cannot be started.
        ProgLog.Write("The level did not start again: %s", error.what());
        game.ExitAndBackToMenu();
        cMessageScreen::Get().Show(FailureText(error), cMessageScreen::KIND_OK);
        return;
    }
    map.m_Screen->Activate();
    map.ShowPanels();
    if (cCameraEntity* camera = SystemCamera())
        cGuiHelper::Get().RestoreCameraView(*camera);
}

void cEditorScreen::ReloadLevel()
{
    if (IsActive())
        OnReloadAnswered(2);
}

cSpaceEntity* cEditorScreen::GetSelectedEntity() const
{
    const cStarmapScreen* map = cStarmapScreen::GetIfExists();
    return map && map->GetSelectedCount() > 0 ? map->GetSelectedRaw(0) : nullptr;
}

void cEditorScreen::SelectEntity(cSpaceEntity* entity)
{
    cStarmapScreen& map = cStarmapScreen::Get();
    if (entity)
        map.SelectEntity(entity, false);
    else
        map.ClearSelection();
}

void cEditorScreen::ForgetEntity(const cEntity& entity)
{
    if (const cEditorEntry* entry = m_Entities ? m_Entities->FindEntry(&entity) : nullptr)
    {
        const cEditorNode* root = m_PropertyNode;
        while (root && root->m_Parent)
            root = root->m_Parent;
        // The property list's rows and the key being typed point into the tree that goes with the entry.
        if (root && root == entry->m_Root.get())
            ClearPropertyList();
        m_Entities->RemoveEntity(&entity);
    }
    // Its rows would hold the entity after it has gone. The value is only compared, never reached through.
    if (cVellocListBox* list = List("EntityListBox"))
        list->RemoveLinesOf(cVellocRowValue(const_cast<cEntity*>(&entity)));
    if (m_OrbitCentre == &entity)
        m_OrbitCentre = nullptr;
    if (m_ListEntity == &entity)
        m_ListEntity = nullptr;
    std::erase(m_UpgradedPlanets, &entity);
}

void cEditorScreen::OnWorldDestroyed()
{
    if (m_ClosingWorld || !IsActive())
        return;
    // A game loaded from the options screen, or the way back to the menu: the level being edited is gone, and a save
    // would write an empty solar system over its file.
    ForgetEditedLevel();
    m_Screen->Deactivate();
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->ShowPanels();
    Tell("The editor closed: the level that it edited was closed, and its unsaved changes with it");
}

void cEditorScreen::ForgetEditedLevel()
{
    if (m_Entities)
        m_Entities->Clear();
    ClearPropertyList();
    if (cVellocListBox* list = List("EntityListBox"))
        list->Clear();
    m_SolarSystemFile = {};
    m_Modified = false;
    m_UpgradedPlanets.clear();
    m_OrbitCentre = nullptr;
    m_ListEntity = nullptr;
    m_Moving = m_Rotating = m_Scaling = false;
}

cCameraEntity* cEditorScreen::SystemCamera() const
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    return system ? system->GetCameraEntity() : nullptr;
}

cVellocListBox* cEditorScreen::List(std::string_view name) const
{
    return KindCast<cVellocListBox>(m_Screen ? m_Screen->FindControl(name) : nullptr);
}

void cEditorScreen::SetFieldText(std::string_view name, const CString& text) const
{
    cVellocControl* control = m_Screen ? m_Screen->FindControl(name) : nullptr;
    if (auto* field = KindCast<cVellocEditField>(control))
    {
        field->SetText(text);
        field->UpdateTextLayout();
        field->MoveCaretToEnd();
    }
    else if (auto* label = KindCast<cVellocText>(control))
        label->SetText(text);
}

void cEditorScreen::Tell(const CString& text) const
{
    // While the editor is shown no system message is laid out, so its reports go to its own box as well. The box
    // holds two lines of its font: a longer report takes a smaller one, and its paths give up their folders.
    const std::string shown = ShownAsTyped(text.View());
    cGuiHelper::Get().AddSystemMessage(cGuiHelper::FitToMessageLine(shown, SCREEN_STARMAP), MESSAGE_COLOUR, {});
    if (auto* box = KindCast<cVellocText>(m_Screen ? m_Screen->FindControl("InfoBoxText") : nullptr))
        box->SetText(FitToControl(shown, *box));
}

void cEditorScreen::Refuse(const CString& text)
{
    Tell(text);
    m_RefusalShown = InfoBoxText();
}

void cEditorScreen::WithdrawRefusal()
{
    Withdraw(m_RefusalShown);
}

void cEditorScreen::MarkChanged()
{
    m_Modified = true;
    WithdrawRefusal();
}

void cEditorScreen::Withdraw(CString& shown)
{
    if (!shown.IsEmpty() && InfoBoxText() == shown)
        SetFieldText("InfoBoxText", m_InfoHint);
    shown = {};
}

CString cEditorScreen::InfoBoxText() const
{
    const auto* box = KindCast<cVellocText>(m_Screen ? m_Screen->FindControl("InfoBoxText") : nullptr);
    return box ? box->GetText() : CString();
}

void cEditorScreen::TellFailure(std::string_view what, const std::exception& error) const
{
    // The report may be cut short; the log keeps it whole.
    WarningLog.Write("%s%s", what, error.what());
    Tell(CString(what) + FailureText(error));
}

void cEditorScreen::MoveCameraTo(const tVec3<float>& target) const
{
    if (cCameraEntity* camera = SystemCamera())
        camera->SetPosTarget(target, CAMERA_SPEED);
}

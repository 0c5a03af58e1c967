#include "game/GUI/EffectEditor/EffectEditorScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/EffectEditor/EECreateSubEffect.h"
#include "game/GUI/EffectEditor/EEEffect.h"
#include "game/GUI/EffectEditor/FileChooser.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"

#include <algorithm>

namespace
{
constexpr uint32_t MESSAGE_COLOUR = 0xFFFFFFFF;

cCameraEntity* GameCamera()
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    return system ? system->GetCameraEntity() : nullptr;
}
} // namespace

cEffectEditorScreen::cEffectEditorScreen()
    : cGameScreen("EffectEditor"), m_FileChooser(std::make_unique<cFileChooser>())
{
    BindScreen<&cEffectEditorScreen::OnActivate>(EventActivate);
    BindScreen<&cEffectEditorScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cEffectEditorScreen::OnBeforeDraw>(EventDraw);
    BindScreen<&cEffectEditorScreen::OnAfterDraw>(EventPostDraw);
    for (size_t i = 0; i < CONTROLS.size(); ++i)
        m_Controls[i] = RequireControl(CONTROLS[i].m_Name);
    BindButtons();
}

cEffectEditorScreen::~cEffectEditorScreen()
{
    AnimTimerServer().RemoveAll(this);
    m_RootNode.Reset();
    m_CreateNode.Reset();
    ReleaseEffectNodes();
}

cVellocControl* cEffectEditorScreen::Control(std::string_view name) const
{
    const auto found = std::ranges::find(CONTROLS, name, &sControl::m_Name);
    return found == CONTROLS.end() ? nullptr : m_Controls[static_cast<size_t>(found - CONTROLS.begin())];
}

void cEffectEditorScreen::Toggle()
{
    if (!m_Screen || cStarmapScreen::IsEditorShown())
        return;
    cStarmapScreen& map = cStarmapScreen::Get();
    if (IsActive())
    {
        m_Screen->Deactivate();
        map.ShowPanels();
        return;
    }
    m_Screen->Activate();
    map.m_Screen->Activate();
    map.HidePanels();
}

void cEffectEditorScreen::OnActivate()
{
    if (cGame* game = cGame::GetIfExists())
        game->PauseForMenu();
    BuildBrowser();
    if (cCameraEntity* camera = GameCamera())
        camera->m_CollisionEnabled = false;
    SetDebugDisplay(true);
    Confirm(ACTIVATED_MESSAGE);
}

void cEffectEditorScreen::Confirm(const CString& words)
{
    // A failure's words carry a path and the system's text: they keep to the one line between the two panels.
    cGuiHelper::Get().AddSystemMessage(
        CString(std::string(MESSAGE_INDENT, ' ')) +
            cGuiHelper::FitToMessageLine(ShownAsTyped(words.View()), SCREEN_EFFECT_EDITOR),
        MESSAGE_COLOUR, {});
}

void cEffectEditorScreen::RefuseNumber(cVellocEditField& field, const CString& kept, const CString& why)
{
    Confirm("Not taken: " + why);
    field.SetText(kept);
    field.MoveCaretToEnd();
}

void cEffectEditorScreen::OnDeactivate()
{
    m_FileChooser->Cancel();
    if (cCameraEntity* camera = GameCamera())
        camera->m_CollisionEnabled = true;
    SetDebugDisplay(false);
    if (cGame* game = cGame::GetIfExists())
        game->ResumeFromMenu();
}

void cEffectEditorScreen::SetDebugDisplay(bool on)
{
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        if (cEffectServer* server = entity.GetEffects())
            server->SetDebugDisplay(on);
    for (cBulletEntity& bullet : AllProducts<cBulletEntity>())
        if (cEffectServer* server = bullet.GetEffects())
            server->SetDebugDisplay(on);
}

void cEffectEditorScreen::OnSESListBox()
{
    const auto* list = KindCast<cVellocListBox>(Control("SESListBox"));
    if (list && list->m_Cursor != cVellocListBox::NO_LINE && m_CurrentNode &&
        list->m_Cursor < m_CurrentNode->GetRowCount())
        if (cEENode* shown = m_CurrentNode->Select(list->m_Cursor))
            m_CurrentNode = shown;
    UpdatePanels();
}

void cEffectEditorScreen::OnAPPListBox()
{
    if (!m_CurrentItem)
        return;
    const auto* list = KindCast<cVellocListBox>(Control("APPListBox"));
    if (list && list->m_Cursor != cVellocListBox::NO_LINE && list->m_Cursor < m_CurrentItem->GetRowCount())
        if (cEENode* shown = m_CurrentItem->Select(list->m_Cursor))
            m_CurrentItem = shown;
    UpdatePanels();
}

CString cEffectEditorScreen::GetCurrentPath() const
{
    std::vector<const cEENode*> chain;
    for (const cEENode* node = m_CurrentNode; node; node = node->m_Parent)
        chain.push_back(node);
    CString path;
    for (auto node = chain.rbegin(); node != chain.rend(); ++node)
        path += (path.IsEmpty() ? CString() : CString("/")) + (*node)->GetName();
    return path;
}

void cEffectEditorScreen::UpdatePanels()
{
    // A deep folder or a long file name gives up its folders rather than run past its line.
    SetFittedText("StatusBarText", "SubEffect: " + GetCurrentPath());
    SetFittedText("ActualFileText",
                  CString("FileName: ") + (m_CurrentEffect ? m_CurrentEffect->m_fileName : CString()));

    const bool scaleShown = Shown("SESTimeScaleButton");
    SetShown("SESTimeScaleOnImage", scaleShown && m_TimeScale);
    SetShown("SESTimeScaleOffImage", scaleShown && !m_TimeScale);

    const bool visibleShown = Shown("SESNameEditField") && m_CurrentSubEffect;
    const bool visible = visibleShown && m_CurrentSubEffect->m_visible.Get();
    SetShown("SESVisibleButton", visibleShown);
    SetShown("SESVisibleOnImage", visibleShown && visible);
    SetShown("SESVisibleOffImage", visibleShown && !visible);

    const bool effect = m_CurrentEffect != nullptr;
    const bool subEffect = m_CurrentSubEffect != nullptr;
    SetShown({"SESPlayImage", "SESPlayButton", "SESStopImage", "SESStopButton", "SESRepeatImage", "SESRepeatButton"},
             effect && !m_CreateMode);
    SetShown({"SESSaveImage", "SESSaveButton", "SESReloadImage", "SESReloadButton"}, effect || subEffect);
    SetShown({"SESDeleteImage", "SESDeleteButton"}, subEffect);
    SetShown({"SESCreateImage", "SESCreateButton"}, subEffect && m_CreateMode);
    SetShown({"SESLibImage", "SESLibButton"}, subEffect && !m_CreateMode);

    const bool lockShown = Shown("KFLockButton");
    SetShown("KFLockImage", lockShown && !m_KeyLock);
    SetShown("KFUnlockImage", lockShown && m_KeyLock);
}

bool cEffectEditorScreen::Shown(std::string_view name) const
{
    const cVellocControl* control = Control(name);
    return control && control->m_bVisible;
}

void cEffectEditorScreen::SetShown(std::string_view name, bool shown) const
{
    if (cVellocControl* control = Control(name))
        shown ? control->Show() : control->Hide();
}

void cEffectEditorScreen::SetShown(std::initializer_list<std::string_view> names, bool shown) const
{
    for (std::string_view name : names)
        SetShown(name, shown);
}

void cEffectEditorScreen::SetText(std::string_view name, const CString& text) const
{
    if (auto* control = KindCast<cVellocText>(Control(name)))
        control->SetText(text);
}

void cEffectEditorScreen::SetFittedText(std::string_view name, const CString& text) const
{
    if (auto* control = KindCast<cVellocText>(Control(name)))
        control->SetText(FitToControl(ShownAsTyped(text.View()), *control));
}

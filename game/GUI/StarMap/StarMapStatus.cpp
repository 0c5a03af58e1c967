#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Text.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/Settings/DebugSwitches.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

// The overlay over all the star map's controls: labels and icons of marked groups, alarms beside the system and
// squad buttons, the groups the player may still form, the pause, speed and network notices, the camera and
// recorder lines and the emblems of the planet list. It draws only.

namespace
{
constexpr float PI = 3.1415f;
constexpr argb ALLOWANCE_COLOR{255, 200, 200, 255};
constexpr argb BATTLE_MARK_COLOR{255, 255, 100, 100};
constexpr int SQUAD_ROW_TOP = 396;
constexpr int SQUAD_ROW_STEP = 55;
constexpr int SYSTEM_ROW_STEP = 39;
constexpr const char* RECORDER_LINE_FONT = "sima";

/// The kind of group that each squad button lists, by row.
constexpr std::array<int, cStarmapScreen::SQUAD_BUTTON_COUNT> ROW_KINDS = {1, 3, 2, 4};

int RowLimit(const cEmpire& empire, int row)
{
    return row >= 0 && row < cStarmapScreen::SQUAD_BUTTON_COUNT
               ? empire.GetGroupLimit(ROW_KINDS[static_cast<size_t>(row)])
               : 0;
}

int PulseAlpha(float phase, float offset)
{
    return static_cast<int>((Sin(phase + offset) + 1) * 127);
}

bool IsJapanese()
{
    CString language = cLanguageServer::Get().GetLanguage();
    std::string lowered(language.View());
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered == "japan";
}

} // namespace

void cStarmapScreen::UpdateSquadRows()
{
    const cEmpire* own = OwnEmpire();
    for (int row = 0; row < SQUAD_BUTTON_COUNT; ++row)
    {
        m_RowInBattle[static_cast<size_t>(row)] = false;
        m_RowAllowance[static_cast<size_t>(row)] = own ? RowLimit(*own, row) : 0;
    }
    if (!own)
        return;
    for (cGroup& group : AllProducts<cGroup>())
    {
        if (group.GetOwner() != own || !group.IsAlive() || !group.GetFirstShip())
            continue;
        for (int row = 0; row < SQUAD_BUTTON_COUNT; ++row)
            if (group.m_FastSelectionGroup == ROW_KINDS[static_cast<size_t>(row)])
            {
                --m_RowAllowance[static_cast<size_t>(row)];
                if (group.IsInBattle())
                    m_RowInBattle[static_cast<size_t>(row)] = true;
            }
    }
}

void cStarmapScreen::DrawSolarSystemList()
{
    if (!m_CameraKeyRecording || m_MouseMode == MOUSE_SYSTEM_LIST)
        return;
    const cEmpire* own = OwnEmpire();
    const size_t id = own && own->m_EmpireID >= 0 ? static_cast<size_t>(own->m_EmpireID) : SIZE_MAX;
    int k = 0;
    for (cSolarSystem& system : AllProducts<cSolarSystem>())
    {
        const bool seen = id < system.m_EmpireCanSeeArray.size() && system.m_EmpireCanSeeArray[id] != 0;
        if (system.IsAlive() && system.m_Real && (seen || DebugAllViewMode != 0))
            cText::Get().Print(system.m_Name, 2, static_cast<float>(SYSTEM_ROW_STEP * k++));
    }
}

void cStarmapScreen::OnPostDraw()
{
    const bool missionEnd = IsScreenActive("Win");
    if (!IsScreenActive("EffectEditor") && !missionEnd && !m_AnimMode)
        DrawMapMarks();
    if (!missionEnd)
        DrawStatusLines();
    if (!m_AnimMode)
        DrawPlanetMarks();
}

void cStarmapScreen::DrawMapMarks()
{
    cText& text = cText::Get();
    DrawSolarSystemList();
    text.m_Alignment = ALIGN_CENTER;
    text.m_BoxWidth = 200;
    const float formerShadow = std::exchange(text.m_Shadow, cText::VIEW_SHADOW);
    for (const cGroupLabel& label : m_GroupLabels)
    {
        text.m_Color = label.m_Color;
        text.Print(label.m_Text, label.m_Pos.x - 100, label.m_Pos.y);
    }
    text.m_Shadow = formerShadow;
    const int marked = m_MarkedGroups.GetCount();
    for (int i = 0; i < marked; ++i)
    {
        const cMarkedGroup& mark = m_MarkedGroups[i];
        const float offset = static_cast<float>(i) * (2 * PI * static_cast<float>(i) / static_cast<float>(marked + 1));
        const cImage3d* icon = mark.m_InBattle           ? m_UnderAttackIcon.Get()
                               : mark.m_ProductionTarget ? m_ProductionIcon.Get()
                                                         : nullptr;
        // Left of the squad's model, where it covers neither the name below it nor the strength above.
        if (icon)
            icon->Draw(mark.m_ScreenPos[0] + MARK_ICON_OFFSET.x, mark.m_ScreenPos[1] + MARK_ICON_OFFSET.y,
                       ArgbWhite.WithAlpha(PulseAlpha(m_BlinkPhase, offset)));
    }

    UpdateSquadRows();
    if (m_MouseMode != MOUSE_SQUAD_LIST && ArePanelsInPlace() && m_UnderAttackIcon)
        for (int row = 0; row < SQUAD_BUTTON_COUNT; ++row)
            if (row != m_SquadListRow && m_RowInBattle[static_cast<size_t>(row)])
                m_UnderAttackIcon->Draw(
                    7, static_cast<float>(SQUAD_ROW_TOP + SQUAD_ROW_STEP * row),
                    ArgbWhite.WithAlpha(PulseAlpha(m_BlinkPhase, static_cast<float>(row) * (2 * PI * row / 4))));
    if (m_MouseMode != MOUSE_SYSTEM_LIST && m_UnderAttackIcon)
        for (const int row : m_AlertSystemRows)
            m_UnderAttackIcon->Draw(5, static_cast<float>(SYSTEM_ROW_STEP * row + 5),
                                    ArgbWhite.WithAlpha(cGuiHelper::Get().GetBlinkValue()));

    if (m_MouseMode == MOUSE_SQUAD_LIST)
        DrawSquadAllowance();
    if (!m_ScreenshotMode && !IsJapanese())
    {
        text.m_Color = ALLOWANCE_COLOR;
        for (int row = 0; row < SQUAD_BUTTON_COUNT; ++row)
            if (m_RowAllowance[static_cast<size_t>(row)] <= 0)
                text.Print("#aleft#Max", 5, static_cast<float>(415 + SQUAD_ROW_STEP * row));
    }
}

void cStarmapScreen::DrawSquadAllowance()
{
    const cEmpire* own = OwnEmpire();
    const int limit = own ? RowLimit(*own, m_SquadListRow) : 0;
    const int left = std::max(limit - m_SquadListCount, 0);
    const float x = static_cast<float>(m_SquadListCount * 60 + 110) + 5 * Sin(m_BlinkPhase);
    const float y = static_cast<float>(m_SquadListRow * SQUAD_ROW_STEP + 401);
    cText& text = cText::Get();
    text.m_Alignment = ALIGN_LEFT;
    text.m_Color = ALLOWANCE_COLOR;
    text.Print(CStringFormat("%d", left), x, y);
    cGuiHelper::DrawTriangle(x + 4, y + 7, 5 * Sin(m_BlinkPhase) + 15, ALLOWANCE_COLOR, ALLOWANCE_COLOR.WithAlpha(0),
                             1.57075f);
}

std::optional<CString> cStarmapScreen::RecorderLine()
{
    static constexpr const char* RECORDING = "#cvkek#Recording: #c255,255,255,255#%s (%.1f sec)";
    const cCameraAnimator* camera = cCameraAnimator::GetIfExists();
    const cMouseAnimator* input = cMouseAnimator::GetIfExists();
    if (camera && camera->m_Recording)
        return CStringFormat(RECORDING, camera->m_FileName, camera->GetElapsedTime());
    if (camera && camera->m_Playing)
    {
        const cGame* game = cGame::GetIfExists();
        if (game && game->m_MenuPaused)
            return CString();
        return CStringFormat("#cvkek#Playing: #c255,255,255,255#%s (%.1f sec) [Rel: %s]", camera->m_FileName,
                             camera->GetElapsedTime(), camera->m_CurrentEntity);
    }
    if (input && input->m_Recording)
        return CStringFormat(RECORDING, input->m_FileName, input->GetElapsedTime());
    return std::nullopt;
}

float cStarmapScreen::RecorderLineX(std::string_view line)
{
    cText& printer = cText::Get();
    printer.SelectFont(RECORDER_LINE_FONT);
    printer.m_Alignment = ALIGN_NONE;
    printer.m_BoxWidth = TEXT_UNLIMITED;
    const float width = printer.MeasureText(line).x;
    // A unit to spare for the letters' outline.
    return std::clamp(std::floor(INFO_PANEL_X - 1 - width), RECORDER_LINE_LEFTMOST_X, RECORDER_LINE_X);
}

void cStarmapScreen::DrawStatusLines()
{
    cText& text = cText::Get();
    // The lines stand over the view, where a planet or a sun may lie behind them.
    const float formerShadow = std::exchange(text.m_Shadow, cText::VIEW_SHADOW);
    const cGame* game = cGame::GetIfExists();
    const int speed = GameTimerServer().m_Speed;
    float y = 5;
    if ((game && game->m_MenuPaused) || speed > 1)
    {
        const CString state =
            game && game->m_MenuPaused ? CString("#iC_OTHER_02#") : CStringFormat("%d#iC_OTHER_03#", speed);
        cGuiHelper::Get().DrawBanner(state, y);
        y += 23;
    }
    else if (cMPApi* network = cMPApi::GetIfExists(); network && network->IsFrameOverdue())
    {
        const cWorld* world = cWorld::GetIfExists();
        const char* waiting = world && world->m_GameMode == 2 ? "#iMP_WAITING_COOP#" : "#iMP_WAITING#";
        cGuiHelper::Get().DrawBanner(waiting, y);
        y += 15;
    }
    if (!m_AnimMode && (m_FollowMode > 0 || m_SpecialCameraMode > 0))
    {
        CString line = "#cvkek##acenter##iC_STARMAP_22#: #c255,255,255,255#";
        if (m_FollowMode > 0 && m_FollowedEntity)
            line += CStringFormat(cLanguageServer::Get().Translate("#iC_STARMAP_46#") + "#b#",
                                  m_FollowedEntity->GetDisplayName());
        else if (m_SpecialCameraMode > 0)
        {
            static constexpr std::array<const char*, 6> MODE_NAMES = {
                "", "#iC_STARMAP_49#", "#iC_STARMAP_48#", "#iC_STARMAP_50#", "#iC_STARMAP_51#", "#iC_STARMAP_52#"};
            const char* name = m_SpecialCameraMode < 6 ? MODE_NAMES[static_cast<size_t>(m_SpecialCameraMode)] : "";
            line = CStringFormat("#cvkek##iC_STARMAP_47#:#b##c255,255,255,255#%s#b#", name);
        }
        text.m_Color = ArgbBlack;
        text.m_BoxWidth = 800;
        text.Print(line, 0, y);
        y += m_SpecialCameraMode > 0 ? 30 : 15;
    }
    if (std::optional<CString> recorder = RecorderLine(); recorder && !m_AnimMode)
    {
        // In its own font, whatever the lines before left the printer at.
        const float x = RecorderLineX(recorder->View());
        text.m_Alignment = ALIGN_LEFT;
        text.m_BoxWidth = INFO_PANEL_X - x;
        const int lines = text.Print(*recorder, x, y);
        y += 15.0f * static_cast<float>(std::max(lines, 1));
    }
    if (!cGame::IsSinglePlayer())
    {
        cKp5ClientInfo own;
        if (cPlayers::Exists() && cPlayers::Get().GetOwnPlayerInfo(own) && own.m_bPauseDenied)
        {
            text.m_BoxWidth = 800;
            text.Print("#acenter##cvkek##iC_STARMAP_23#", 0, y);
        }
    }
    text.m_Shadow = formerShadow;
}

void cStarmapScreen::DrawPlanetMarks()
{
    const int count = m_PlanetMarks.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const cPlanetMark& mark = m_PlanetMarks[i];
        if (!mark.m_Entity)
            continue;
        if (const cImage3d* emblem = EmpireEmblem(mark.m_Entity->GetOwner()))
            emblem->Draw(static_cast<float>(mark.m_X), static_cast<float>(mark.m_Y));
        const auto* planet = KindCast<cPlanet>(mark.m_Entity);
        if (planet && planet->IsInBattle())
        {
            const float offset = static_cast<float>(i) * (2 * PI * static_cast<float>(i) / 4);
            cGuiHelper::DrawTriangle(static_cast<float>(mark.m_X + 24), static_cast<float>(mark.m_Y + 10),
                                     2 * Sin(m_BlinkPhase + offset) + 3, BATTLE_MARK_COLOR, BATTLE_MARK_COLOR, 0);
        }
    }
}

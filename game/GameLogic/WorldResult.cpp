// The end of a level: the win and lose checks, the result over the star map and what follows its answer.
#include "game/GameLogic/World.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Players.h"
#include "game/Script/Script.h"

int cWorld::CheckWinLose()
{
    const cWinLose outcome = WeighWinLose();
    if (outcome.m_AllAllied)
        for (cEmpire& empire : AllProducts<cEmpire>())
            if (empire.IsRealEmpire() && !empire.m_RandomEmpire)
                empire.GetStatistics().m_Winner = !empire.m_NoOwnForces;
    return outcome.m_Answer;
}

int cWorld::PeekWinLose() const
{
    return WeighWinLose().m_Answer;
}

cWorld::cWinLose cWorld::WeighWinLose() const
{
    if (!cGame::Get().m_LevelInPlay)
        return {WIN_LOSE_NONE};
    if (m_ForceGameStatus == 2)
        return {WIN_LOSE_LOST};
    if (m_ForceGameStatus == 1 && m_GameMode != GAME_MODE_MULTI)
        return {WIN_LOSE_WON};
    if (m_TimePassed < 20.0f)
        return {WIN_LOSE_NONE};

    // A victory is a common one: every empire that still fights is allied with every other, and with itself.
    const auto fights = [](const cEmpire& empire) {
        return !empire.m_RandomEmpire && empire.IsRealEmpire() && !empire.m_NoOwnForces;
    };
    bool allAllied = true;
    for (const cEmpire& a : AllProducts<cEmpire>())
        for (const cEmpire& b : AllProducts<cEmpire>())
            if (fights(a) && fights(b) && a.GetRelation(b) != RELATION_ALLIANCE)
                allAllied = false;

    const cEmpire* own = GetOwnEmpire();
    if (allAllied && own && !own->m_NoOwnForces && cGameDataHolder::Get().m_WinAutomaticly)
        return {WIN_LOSE_WON, true};
    if (m_TimePassed < 60.0f)
        return {WIN_LOSE_NONE, allAllied};
    return {own && own->m_NoOwnForces ? WIN_LOSE_LOST : WIN_LOSE_NONE, allAllied};
}

void cWorld::OnWin(const CString& text)
{
    if (!m_FirstWinLoose || m_Destroying)
        return;
    cGameUI& ui = GameUI();
    CloseScreensForResult(1);
    if (ui.StopCameraFlight())
    {
        OnWinScreenOK(GAME_UI_OK);
        return;
    }
    if (text.IsEmpty())
    {
        OnWinScreenOK(GAME_UI_OK);
        return;
    }
    ShowResultOverStarmap();
    const auto onOk = [this](int answer) { OnWinScreenOK(answer); };
    if (cGame::IsSinglePlayer())
        ui.SetResultText(GAME_RESULT_SINGLE_VICTORY, text, GAME_SCREEN_STARMAP, onOk);
    else if (m_GameMode == GAME_MODE_MULTI)
    {
        const bool seated = StoreOwnSeat();
        ui.SetStarmapPanelless(false);
        if (seated)
            cMPApi::Get().Send(MakeRef<cEmpireWin>(m_OwnEmpireID), Network::EVERYBODY);
        ui.SetResultText(GAME_RESULT_MULTI_VICTORY, text, GAME_SCREEN_NONE, nullptr);
        m_FirstWinLoose = false;
    }
    else
        ui.SetResultText(GAME_RESULT_MULTI_VICTORY, text, GAME_SCREEN_NONE, onOk);
}

void cWorld::OnLose(const CString& text)
{
    if (!m_FirstWinLoose || m_Destroying)
        return;
    cGameUI& ui = GameUI();
    CloseScreensForResult(0);
    if (text.IsEmpty())
    {
        RequestExit(GAME_UI_EXIT);
        return;
    }
    ShowResultOverStarmap();
    const auto onAnswer = [this](int answer) { RequestExit(answer); };
    if (cGame::IsSinglePlayer())
        ui.SetResultText(GAME_RESULT_SINGLE_DEFEAT, text, GAME_SCREEN_STARMAP, onAnswer);
    else if (m_GameMode == GAME_MODE_MULTI)
    {
        StoreOwnSeat();
        ui.SetStarmapPanelless(false);
        ui.SetResultText(GAME_RESULT_MULTI_DEFEAT, text, GAME_SCREEN_NONE, nullptr);
        m_FirstWinLoose = false;
    }
    else
    {
        ui.SetResultText(GAME_RESULT_MULTI_DEFEAT, text, GAME_SCREEN_NONE, onAnswer);
        m_FirstWinLoose = false;
    }
}

void cWorld::CloseScreensForResult(int restoreView)
{
    cGameUI& ui = GameUI();
    ui.HideChat();
    // A star map that animates without the world's mode leaves it too; one that does not changes nothing.
    if (m_AnimMode)
        SetAnimMode(false, restoreView != 0);
    else
        ui.SetStarmapAnimMode(0, restoreView);
    ui.CloseStarmapWindows();
    if (m_GameMode == GAME_MODE_CAMPAIGN && m_Script)
        m_Script->Stop();
}

bool cWorld::StoreOwnSeat()
{
    // The local player's record goes back to the roster, so that the others learn of the result with it.
    cKp5ClientInfo record;
    if (!cPlayers::Get().GetOwnPlayerInfo(record))
        return false;
    cPlayers::Get().SetPlayerInfo(record);
    return true;
}

void cWorld::ShowResultOverStarmap()
{
    GameUI().RequestScreen(GAME_SCREEN_STARMAP);
    GameUI().SetStarmapPanelless(true);
}

void cWorld::OnWinScreenOK(int)
{
    const bool synchronised = !cGame::IsSinglePlayer();
    ProgLog.Write("OnWinScreenOK  ExitSyncronised: %d", static_cast<int>(synchronised));
    cGameDataHolder& holder = cGameDataHolder::Get();
    if (holder.m_TransferNeededToSave)
        holder.StoreLevelEnd();
    cGame& game = cGame::Get();
    // The last mission of a campaign leads back to the menu, whatever transfer an earlier mission asked for: a
    // transfer into no mission would have the player choose for nothing. A next mission that cannot be had is found
    // now, while the won level still stands; the exit check then says so.
    if (!holder.HasNextLevel())
        game.SetExitGameNeed(cGame::EXIT_TO_MENU, synchronised);
    else if (!holder.CanStartNextLevel())
        game.SetExitGameNeed(cGame::EXIT_NEXT_LEVEL, synchronised);
    else if (holder.m_TransferNeededToSelect)
        game.SetExitGameNeed(cGame::EXIT_TO_TRANSFER, synchronised);
    else
        game.SetExitGameNeed(cGame::EXIT_NEXT_LEVEL, synchronised);
    if (cGame::IsSinglePlayer())
        game.Freeze();
}

void cWorld::RequestExit(int answer)
{
    cGame& game = cGame::Get();
    switch (answer)
    {
    case GAME_UI_OK:
    case GAME_UI_EXIT:
        game.SetExitGameNeed(cGame::EXIT_TO_MENU, false);
        break;
    case GAME_UI_LOAD:
        GameUI().RequestScreen(GAME_SCREEN_OPTIONS);
        return;
    case GAME_UI_RESTART:
        game.SetExitGameNeed(cGame::EXIT_RESTART, false);
        break;
    default:
        return;
    }
    if (cGame::IsSinglePlayer())
        game.Freeze();
}

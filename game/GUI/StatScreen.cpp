#include "game/GUI/StatScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/WinScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"

#include <cmath>

namespace
{
constexpr float ROW_Y = 2;
constexpr float OWN_COLUMN_X = 430;
constexpr float OTHER_COLUMN_X = 600;
constexpr float LINE_STEP = 26;

tRef<cImage3d> LoadPicture(const CString& name)
{
    try
    {
        return cImage3dServer::Get().GetImage(name);
    }
    catch (const cException&)
    {
        // An empire or icon without a picture shows none; the figures stay.
        return {};
    }
}

bool IsNetworkSession()
{
    return cGame::Exists() && cGame::Get().IsNetworkSession();
}
} // namespace

cStatScreen::cStatScreen()
    : cGameScreen("Stat"), m_TextPrefix(CStringFormat("#w%d##acenter#", static_cast<int>(COLUMN_WIDTH)))
{
    BindHotKey<&cStatScreen::OnExit>("Enter", EventKeyHeld);
    BindHotKey<&cStatScreen::OnExit>("Escape", EventKeyHeld);
    BindScreen<&cStatScreen::OnDraw>(EventPostDraw);
    BindControl<&cStatScreen::OnExit>("ExitButton", EventButtonPressed);
    BindControl<&cStatScreen::OnEmpireButton>("EmpireButton", EventButtonPressed);
    BindScreen<&cStatScreen::OnWorldDestroyed>(EventWorldDestroyed);
    BindScreen<&cStatScreen::OnDeactivate>(EventDeactivate);
    m_WinIcon = LoadPicture("gfx/interface/stat/winicon.tga");
    if (!m_WinIcon)
        NoteMissingInterfaceFile("gfx/interface/stat/winicon.tga");
}

void cStatScreen::Open(int exitMode)
{
    if (IsActive())
        return;
    m_OpenTime = Os::NowMilliseconds();
    if (IsNetworkSession())
        if (cMPApi* api = cMPApi::GetIfExists(); api && !api->IsServer())
            api->SetCallback<MP_SLOT_SERVER_SILENT>(nullptr);
    m_ExitMode = exitMode;
    m_OtherEmpires.clear();
    const cWorld* world = cWorld::GetIfExists();
    m_OwnEmpire = world ? world->GetOwnEmpire() : nullptr;
    for (cEmpire& empire : AllProducts<cEmpire>())
    {
        if (!empire.IsRealEmpire() || empire.m_RandomEmpire)
            continue;
        if (&empire != m_OwnEmpire)
            m_OtherEmpires.push_back(&empire);
        empire.GetStatistics().Finalize();
    }
    m_SelectedIndex = m_OtherEmpires.empty() ? -1 : 0;
    m_Network = IsNetworkSession();
    // The star map below keeps drawing, but takes no mouse and no keys while the statistics are up.
    if (cVelloc* velloc = cVelloc::Get(); velloc && (m_CoveredScreen = velloc->FindScreen(COVERED_SCREEN)))
        m_CoveredScreen->m_InputLock = true;
    m_Screen->Activate();
    // The options lie above the statistics and would hide them and take their keys.
    if (cOptionsScreen* options = cOptionsScreen::GetIfExists(); options && options->IsActive())
        options->OnCloseRequest();
}

void cStatScreen::AddWinner(int empireId)
{
    m_Winners.push_back(empireId);
    const cWinScreen* win = cWinScreen::GetIfExists();
    if (!win || !win->IsActive())
        Open(EXIT_TO_MENU);
}

void cStatScreen::OnExit()
{
    if (Os::NowMilliseconds() - m_OpenTime < EXIT_GUARD_MS)
        return;
    // The level's switches of the command line are not applied again.
    cCommandLine::Get().SetText(" ");
    switch (m_ExitMode)
    {
    case EXIT_TO_RESULT:
    {
        const bool anyWinner = !m_Winners.empty();
        if (cWinScreen* win = cWinScreen::GetIfExists())
            win->Finish();
        if (anyWinner && cGame::Exists())
            cGame::Get().ExitAndBackToMenu();
        break;
    }
    case EXIT_LEAVER:
        if (cWorld* world = cWorld::GetIfExists())
            world->RequestExit(GAME_UI_EXIT);
        if (cMPApi* api = cMPApi::GetIfExists())
            api->SetLeaving(1);
        break;
    case EXIT_TO_MENU:
        if (cGame::Exists())
            cGame::Get().ExitAndBackToMenu();
        break;
    default:
        break;
    }
    m_Winners.clear();
    m_Screen->Deactivate();
}

void cStatScreen::OnDeactivate()
{
    if (m_CoveredScreen)
        m_CoveredScreen->m_InputLock = false;
    m_CoveredScreen = nullptr;
}

void cStatScreen::OnWorldDestroyed()
{
    // The empires shown went with their world.
    m_OtherEmpires.clear();
    m_OwnEmpire = nullptr;
    m_SelectedIndex = -1;
}

int cStatScreen::FindLogoCell(float x) const
{
    const float first = LOGO_ROW_END - LOGO_CELL * static_cast<float>(m_OtherEmpires.size());
    for (size_t i = 0; i < m_OtherEmpires.size(); ++i)
    {
        const float left = first + LOGO_CELL * static_cast<float>(i);
        if (x >= left && x < left + LOGO_CELL)
            return static_cast<int>(i);
    }
    return -1;
}

void cStatScreen::OnEmpireButton()
{
    const int cell = FindLogoCell(MouseState().m_Position.x);
    if (cell >= 0)
        m_SelectedIndex = cell;
}

CString cStatScreen::FormatThousands(double value)
{
    return CStringFormat("%.0fk", value / 1000.0);
}

uint8_t cStatScreen::BlinkValue(uint32_t elapsedMs)
{
    return static_cast<uint8_t>((std::sin(elapsedMs / 200.0) + 1.0) * 127.5);
}

void cStatScreen::PrintAt(const CString& text, float x, float y) const
{
    cText::Get().Print((m_TextPrefix + text).Str(), x, y, true, false, 0, 10000.0F);
}

void cStatScreen::DrawLogo(const cEmpire& empire, float x, float y, bool winner) const
{
    const tRef<cImage3d> logo = empire.m_LogoName.IsEmpty() ? tRef<cImage3d>() : LoadPicture(empire.m_LogoName);
    if (winner && m_WinIcon)
        m_WinIcon->Draw(x, y, argb(m_Blink, 255, 255, 255));
    if (logo)
        logo->Draw(x, y, winner ? argb(255 - m_Blink, 255, 255, 255) : argb(0xFFFFFFFF));
}

void cStatScreen::DrawColumn(const cEmpire& empire, float x, bool withPlayTime) const
{
    const cEmpireStatistics& record = empire.GetStatistics();
    PrintAt(m_Network ? record.m_PlayerName : empire.GetName(), x, 36);
    if (withPlayTime)
        PrintAt(record.m_PlayTimeText, x, 90);
    for (int i = 0; i < cEmpireStatistics::SHIP_CATEGORY_COUNT; ++i)
        PrintAt(CStringFormat("%d/%d", record.GetShipsGained(i), record.GetShipsLost(i)), x,
                140 + LINE_STEP * static_cast<float>(i));
    PrintAt(FormatThousands(record.GetTotalIncome()) + "/" + FormatThousands(record.m_TotalExpenditure), x, 350);
    for (int k = 0; k < cEmpireStatistics::INCOME_KIND_COUNT; ++k)
        PrintAt(FormatThousands(record.GetIncome(k)), x, 376 + LINE_STEP * static_cast<float>(k));
    PrintAt(CStringFormat("%.0f", record.m_PopulationSum), x, 506);
    PrintAt(CStringFormat("%d/%d", record.m_PlanetsGained, record.m_PlanetsLost), x, 532);
    const tRef<cImage3d> logo = empire.m_LogoName.IsEmpty() ? tRef<cImage3d>() : LoadPicture(empire.m_LogoName);
    const float logoWidth = logo ? static_cast<float>(logo->GetWidth()) : 0;
    DrawLogo(empire, x + (COLUMN_WIDTH - logoWidth) / 2, 560, record.m_Winner);
}

void cStatScreen::OnDraw()
{
    m_Blink = BlinkValue(Os::NowMilliseconds() - m_OpenTime);
    cText& printer = cText::Get();
    printer.SelectFont(m_FontName.Str());
    printer.m_Color = m_TextColor;
    const float first = LOGO_ROW_END - LOGO_CELL * static_cast<float>(m_OtherEmpires.size());
    for (size_t i = 0; i < m_OtherEmpires.size(); ++i)
        DrawLogo(*m_OtherEmpires[i], first + LOGO_CELL * static_cast<float>(i), ROW_Y,
                 m_OtherEmpires[i]->GetStatistics().m_Winner);
    if (m_OwnEmpire)
        DrawColumn(*m_OwnEmpire, OWN_COLUMN_X, true);
    if (m_SelectedIndex >= 0 && m_SelectedIndex < static_cast<int>(m_OtherEmpires.size()))
        DrawColumn(*m_OtherEmpires[static_cast<size_t>(m_SelectedIndex)], OTHER_COLUMN_X, false);
}

#include "game/GUI/Start/StartScreen.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Network/Lobby/OnlineService.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/GUI/ChatLines.h"
#include "game/GUI/TextFit.h"

#include <algorithm>
#include <charconv>

namespace
{
using namespace Network::Lobby;

constexpr const char* OWN_LINE_COLOUR = "#c255,255,0,255#";
constexpr const char* LINE_COLOUR = "#c255,255,255,255#";

/// The flags of a player line, their words and the columns in which they stand, in the order of the columns.
struct sFlagColumn
{
    int m_Flag;
    const char* m_Word;
    int m_Column;
};
constexpr sFlagColumn FLAG_COLUMNS[] = {
    {MEMBER_STAGING, "Staging", 80},
    {MEMBER_READY, "Ready", 120},
    {MEMBER_PLAYING, "Playing", 165},
    {MEMBER_HOST, "Host", 210},
};

/// Where the game list's ping column begins, and the room that a name leaves before the next column.
constexpr int PING_COLUMN = 270;
constexpr float COLUMN_GAP = 8;
/// A tool tip stands a cursor's width right of its point: room for that and its frame before the screen's edge.
constexpr float TIP_CURSOR_ROOM = 48;

/// The lists of the lobby and the room, each with its bar, which the wheel scrolls where the pointer rests on either.
/// A bar of the interface that took the wheel itself would move at every turn, whichever list the pointer is over.
constexpr std::pair<const char*, const char*> WHEEL_LISTS[] = {
    {"lstLobbyGames", "LobbyGamesBar"},   {"lstLobbyPlayers", "LobbyPlayersBar"}, {"lstLobbyChat", "LobbyChatBar"},
    {"lstRoomPlayers", "RoomPlayersBar"}, {"lstRoomChat", "RoomChatBar"},
};
/// Lines that a notch of the wheel scrolls, as a bar that takes the wheel moves.
constexpr int WHEEL_LINES_PER_NOTCH = 3;

/// A name in UTF-8 as a list shows it: in the font's characters, and cut where it would run into the next column. A
/// room's name keeps its beginning and its end, so that rooms whose long names differ near their end, as a number or a
/// word added at the end does, still look apart.
CString FitName(std::string_view name, int column, const cVellocListBox& list, eCutAt at = eCutAt::END)
{
    cText& printer = cText::Get();
    printer.SelectFont(list.GetFont().Str());
    const float room = static_cast<float>(column) - COLUMN_GAP;
    return CString(CutToWidth(ShownAsTyped(name), room, printer, at));
}

/// Where a line of the lists ends: the column of its last tab and the width of what follows it. A name holds no
/// tab, since its marks are shown as characters.
float LineEnd(std::string_view line, const cText& printer)
{
    const size_t tab = line.rfind("#t");
    const size_t end = tab == line.npos ? line.npos : line.find('#', tab + 2);
    if (end == line.npos)
        return printer.GetTextWidth(line);
    int column = 0;
    std::from_chars(line.data() + tab + 2, line.data() + end, column);
    return static_cast<float>(column) + printer.GetTextWidth(line.substr(end + 1));
}

/// A player's line, its flags in their columns; a nick that would run into them is cut short.
CString PlayerLine(const CString& nick, int flags, const char* colour, const cVellocListBox& list)
{
    CString line = CString(colour) + FitName(nick.Str(), FLAG_COLUMNS[0].m_Column, list);
    for (const sFlagColumn& column : FLAG_COLUMNS)
        line += CStringFormat("#t%d#%s", column.m_Column, (flags & column.m_Flag) != 0 ? column.m_Word : "");
    return line;
}
} // namespace

cVellocListBox* cStartScreen::FindList(std::string_view name) const
{
    return KindCast<cVellocListBox>(FindControl(name));
}

void cStartScreen::OnListingGames(bool success, const cListedGame& game, int message)
{
    if (success && !game.m_Name.IsEmpty())
    {
        // An update brings a game's new ping, which the list shows as it comes.
        if (message == LISTING_ADD || message == LISTING_UPDATE)
            AddOnlineGame(game);
        else if (message == LISTING_REMOVE || message == LISTING_CLEAR)
            RemoveOnlineGame(game.m_Name);
    }
    else if (success)
    {
        if (message == LISTING_CLEAR)
            RefreshGameList();
        return;
    }
    const cVellocListBox* list = FindList("lstLobbyGames");
    DrawGameList(list ? list->GetSelectedKey() : CString(), false);
}

void cStartScreen::AddOnlineGame(const cListedGame& game)
{
    cOnlineGame* entry = FindOnlineGame(game.m_Name);
    if (!entry)
        entry = m_aOnlineGames.emplace_back(std::make_unique<cOnlineGame>()).get();
    entry->m_strName = game.m_Name;
    entry->m_nRoom = game.m_Room;
    entry->m_nAddress = game.m_HostAddress;
    entry->m_nPing = game.m_Ping;
    entry->m_bStale = false;
}

void cStartScreen::RemoveOnlineGame(const CString& name)
{
    const auto found = std::ranges::find_if(
        m_aOnlineGames, [&](const std::unique_ptr<cOnlineGame>& entry) { return entry->m_strName == name; });
    if (found != m_aOnlineGames.end())
        m_aOnlineGames.erase(found);
}

cOnlineGame* cStartScreen::FindOnlineGame(const CString& name) const
{
    for (const std::unique_ptr<cOnlineGame>& entry : m_aOnlineGames)
        if (entry->m_strName == name)
            return entry.get();
    return nullptr;
}

void cStartScreen::RefreshGameList()
{
    const cVellocListBox* list = FindList("lstLobbyGames");
    const CString selected = list ? list->GetSelectedKey() : CString();
    std::erase_if(m_aOnlineGames, [](const std::unique_ptr<cOnlineGame>& entry) { return entry->m_bStale; });
    DrawGameList(selected, true);
}

void cStartScreen::DrawGameList(const CString& selected, bool markStale)
{
    cVellocListBox* list = FindList("lstLobbyGames");
    if (!list)
        return;
    // The listing redraws the list whenever a game comes, goes or answers again: it stays where the player scrolled.
    const int top = list->m_TopLine;
    list->Clear();
    for (const std::unique_ptr<cOnlineGame>& entry : m_aOnlineGames)
    {
        // The whole name is the line's key, by which the selection and a join find the game.
        const CString shown = FitName(entry->m_strName.Str(), PING_COLUMN, *list, eCutAt::MIDDLE);
        const int line = list->AddLine(CStringFormat("%s#t%d#%d ms", shown.Str(), PING_COLUMN, entry->m_nPing), {},
                                       entry->m_strName);
        if (!selected.IsEmpty() && entry->m_strName == selected)
            list->m_Cursor = line;
        entry->m_bStale |= markStale;
    }
    list->UpdateScrollBar();
    list->SetTopLine(std::min(top, std::max(0, list->GetLineCount() - list->GetVisibleLines())));
}

void cStartScreen::TipWholeName(std::string_view listName)
{
    cVellocListBox* list = FindList(listName);
    if (!list)
        return;
    const cVelloc* velloc = cVelloc::Get();
    const int line = velloc && velloc->GetMouseOverControl() == list ? list->GetLineAt(MouseState().m_Position.y)
                                                                     : cVellocListBox::NO_LINE;
    // Each line's key is the name whole; a line that shows it so has no need of the tip.
    const CString whole = list->GetLineKey(line);
    const CString shown = ShownAsTyped(whole.Str());
    const CString text = list->GetLineText(line);
    cVellocToolTip& tip = list->GetToolTip();
    if (whole.IsEmpty() || text.Find((shown + "#t").Str()) != -1)
    {
        tip.SetText("");
        return;
    }
    // Beyond the line's last column, where the list has no text, the tip covers no name, ping or flag of any line;
    // it wraps within what the screen leaves it.
    cText& printer = cText::Get();
    printer.SelectFont(list->GetFont().Str());
    const float x = list->GetArea().GetRect().x + LineEnd(text.View(), printer) + COLUMN_GAP;
    const float wrap = cGfxApi::VirtualWidth - x - TIP_CURSOR_ROOM;
    tip.SetText(CStringFormat("#aleft##w%d#", FloatToInt(wrap)) + shown);
    tip.SetPosition(FloatToInt(x * cGfxApi::ScreenWidth / cGfxApi::VirtualWidth),
                    FloatToInt(list->GetLineTop(line) * cGfxApi::ScreenHeight / cGfxApi::VirtualHeight));
}

void cStartScreen::OnMouseWheel()
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocControl* over = velloc ? velloc->GetMouseOverControl() : nullptr;
    if (!over)
        return;
    // The local game list shows few games: a notch moves it by one.
    if (ScrollLanGames(*over, velloc->GetWheelDelta() / WHEEL_NOTCH))
        return;
    for (const auto& [listName, barName] : WHEEL_LISTS)
    {
        cVellocListBox* list = FindList(listName);
        if (!list || !list->m_bVisible || (over != list && over != FindControl(barName)))
            continue;
        const int lines = velloc->GetWheelDelta() * WHEEL_LINES_PER_NOTCH / WHEEL_NOTCH;
        const int lastTop = std::max(list->GetLineCount() - list->GetVisibleLines(), 0);
        list->SetTopLine(std::clamp(list->m_TopLine - lines, 0, lastTop));
        return;
    }
}

void cStartScreen::OnEnumPlayer(bool success, int kind, int index, const CString& nick, int memberFlags)
{
    if (!success)
        return;
    cListedPlayers& listed = m_aListedPlayers[kind == ROOM_TITLE ? 0 : 1];
    if (index >= 0)
    {
        listed.Take(index, nick, memberFlags);
        return;
    }
    cVellocListBox* list = FindList(kind == ROOM_TITLE ? "lstLobbyPlayers" : "lstRoomPlayers");
    if (!list || !listed.End(list->GetLineCount()))
        return;
    m_nSavedTopLine = list->m_TopLine;
    list->Clear();
    for (const cListedPlayers::cPlayer& player : listed.GetPlayers())
    {
        const char* colour = player.m_Nick == m_strOnlineNick ? OWN_LINE_COLOUR : LINE_COLOUR;
        list->AddLine(PlayerLine(player.m_Nick, player.m_Flags, colour, *list), player.m_Flags & MEMBER_READY,
                      player.m_Nick);
    }
    if (m_nSavedTopLine >= 0 && m_nSavedTopLine < list->GetLineCount())
        list->SetTopLine(m_nSavedTopLine);
}

void cStartScreen::AddChatLine(int kind, const CString& nick, const CString& text)
{
    cVellocListBox* list = FindList(kind == ROOM_TITLE ? "lstLobbyChat" : "lstRoomChat");
    if (!list)
        return;
    // Nicks and lines travel in UTF-8; the list shows them as typed, in the characters of game texts.
    const CString shownNick = ShownAsTyped(nick.Str());
    const CString said = ShownAsTyped(text.Str());
    cText& printer = cText::Get();
    printer.SelectFont(list->GetFont().Str());
    const CString colour = nick == m_strOnlineNick ? OWN_LINE_COLOUR : LINE_COLOUR;
    for (const CString& part : ChatLines(shownNick, said, list->GetArea().GetRect().width, printer))
        list->AddLine(colour + part);
    list->UpdateScrollBar();
    // To the end, with the newest line the last one shown; a list without a scroll bar takes its first line as given.
    list->SetTopLine(std::max(0, list->GetLineCount() - list->GetVisibleLines()));
}

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Platform/Os/MessageBox.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/ChatScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/Script/Script.h"

#include <fmt/printf.h>

#include <optional>

namespace
{
constexpr float NO_MORALE = 3;
constexpr const char* Z_HERO = "Vessa Orlan";
constexpr const char* NETWORK_REFUSAL = "Not in a network game: it would act on this machine alone.";

bool IsNetworkGame()
{
    return !cGame::IsSinglePlayer();
}

/// Every space entity whose name, lower-cased, is the argument.
template <class Action> void ForEachNamed(const CString& name, Action action)
{
    std::vector<int> found;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        if (StringToLower(entity.GetName().Str()) == name)
            found.push_back(entity.GetID());
    // Looked up again, since destroying one may take others with it.
    for (int id : found)
        if (auto* entity = FindProductByID<cSpaceEntity>(id))
            action(*entity);
}

void AddConsoleLine(const CString& text)
{
    cGuiHelper::Get().AddSystemMessage(text, 0xFFFFFFFF, "");
}

CScript* MainScript()
{
    cWorld* world = cWorld::GetIfExists();
    return world ? world->GetMainScript() : nullptr;
}

void RunStatement(const CString& statement)
{
    CScript* script = MainScript();
    if (!script)
        return;
    try
    {
        script->GetEvaluator().Exec(statement.Str());
    }
    catch (const cSyntaxError& error)
    {
        Os::ShowMessageBox({error.what(), "Syntax error.", Os::eSeverity::Error});
    }
    catch (const std::exception&)
    {
        Os::ShowMessageBox({"Script command", "Error.", Os::eSeverity::Error});
    }
}

/// The commands that change what every machine must compute alike are refused in a network game.
bool RefuseInNetworkGame()
{
    if (!IsNetworkGame())
        return false;
    AddConsoleLine(NETWORK_REFUSAL);
    return true;
}

void Locate(const CString& name)
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    ForEachNamed(name, [&](cSpaceEntity& entity) {
        if (entity.GetSolarSystemID() == world->m_ActSolarSystemID)
            cGuiHelper::Get().FocusCameraOnEntity(entity);
    });
}

void Kill(const CString& name)
{
    if (!RefuseInNetworkGame())
        ForEachNamed(name, [](cSpaceEntity& entity) { entity.Death(); });
}

void NoMorale(const CString& name)
{
    if (RefuseInNetworkGame())
        return;
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (StringToLower(planet.GetName().Str()) == name)
            planet.m_Morale = NO_MORALE;
}

void Win()
{
    cWorld* world = cWorld::GetIfExists();
    if (IsNetworkGame())
        cMPApi::Get().Send(MakeRef<cForceWin>());
    else if (world)
        world->OnWin("COMMON_TESTWIN");
}

void Lose()
{
    if (cWorld* world = cWorld::GetIfExists(); world && !RefuseInNetworkGame())
        world->OnLose("COMMON_TESTLOOSE");
}

void ToggleLinearCamera()
{
    cWorld* world = cWorld::GetIfExists();
    auto* camera = world ? KindCast<cCameraEntity>(world->m_ActiveCamera) : nullptr;
    if (!camera)
        return;
    AddConsoleLine(camera->m_LinearCameraSpeedMode ? "Linear mode off!" : "Linear mode on!");
    camera->m_LinearCameraSpeedMode = !camera->m_LinearCameraSpeedMode;
}

void SetOwnEmpire(const CString& argument)
{
    cWorld* world = cWorld::GetIfExists();
    if (!world || RefuseInNetworkGame())
        return;
    int index = StringToInt(argument.Str());
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (index-- == 0)
        {
            world->SetOwnEmpire(&empire);
            AddConsoleLine("You are now: " + empire.GetName());
            return;
        }
}

void OverrideMusic(const CString& argument)
{
    const int level = StringToInt(argument.Str());
    AddConsoleLine(fmt::sprintf("Music level overrider:%d", level));
    if (cMusicServer* music = cMusicServer::GetIfExists())
        music->m_ConsoleOverride = level;
}

/// A console name reaches one file of the recorders' folders and no other: a plain name, without folders or dots.
std::optional<CString> CameraFile(const CString& name)
{
    std::optional<CString> file = cCameraAnimator::PathFileName(name);
    if (!file)
        AddConsoleLine("Bad file name: " + name);
    return file;
}

std::optional<CString> InputFile(const CString& name)
{
    if (!IsPlainFileName(name.View()))
    {
        AddConsoleLine("Bad file name: " + name);
        return std::nullopt;
    }
    return name + ".mou";
}

/// A file that the recorders cannot read or write is named in a line of its own; the game runs on.
template <class Action> void ReportingFileErrors(Action action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        AddConsoleLine(error.what());
    }
}

/// False when the command is refused before it reaches the player.
bool PlayCamera(const CString& name, bool movie, bool stopAtKeys)
{
    // Stopping at keys pauses the game and a movie clamps its clocks, which a network game cannot do on one machine.
    if ((movie || stopAtKeys) && RefuseInNetworkGame())
        return false;
    const std::optional<CString> file = CameraFile(name);
    if (!file)
        return false;
    ReportingFileErrors([&] { cCameraAnimator::Get().Play(*file, false, movie, stopAtKeys); });
    return true;
}

void RecordCamera(const CString& name)
{
    if (RefuseInNetworkGame())
        return;
    if (const std::optional<CString> file = CameraFile(name))
        ReportingFileErrors([&] { cCameraAnimator::Get().ContinuePlay(*file); });
}

void StartInputRecording(const CString& name)
{
    if (const std::optional<CString> file = InputFile(name))
        ReportingFileErrors([&] { cMouseAnimator::Get().StartRecording(*file); });
}

void PlayInput(const CString& name, bool movie)
{
    if (movie && RefuseInNetworkGame())
        return;
    if (const std::optional<CString> file = InputFile(name))
        ReportingFileErrors([&] { cMouseAnimator::Get().Play(*file, movie); });
}

/// Switches whether a player keeps the mouse cursor shown, and says how it stands now.
void ToggleCursor(bool& showCursor, const char* message)
{
    showCursor = !showCursor;
    AddConsoleLine(fmt::sprintf("%s%d", message, showCursor ? 1 : 0));
}

void RenderCamera(const CString& name)
{
    // The movie must not film the window sliding shut.
    if (PlayCamera(name, true, false))
        cChatScreen::Get().CloseAtOnce();
}

/// The state hash of the running game as the headless player prints it, to compare two runs of one stretch of play.
void PrintHash()
{
    if (!cWorld::GetIfExists())
        return;
    const uint64_t hash = cDesyncState::Hash(cDesyncState::Build());
    AddConsoleLine(fmt::sprintf("t=%d hash=%016llx", static_cast<int>(GameTimerServer().m_Time / 1000),
                                static_cast<unsigned long long>(hash)));
}

struct sCommand
{
    const char* m_Word;
    int m_Cut;        ///< Characters before the argument; 0 for a command without one.
    bool m_KeepsCase; ///< The argument is not lower-cased.
    void (*m_Run)(const CString& argument);
    bool m_Echo = true;
};

const sCommand COMMANDS[] = {
    {"locate", 7, false, Locate},
    {"scr", 4, false, [](const CString& name) { cMPApi::Get().Send(MakeRef<cScrMessage>(name)); }},
    {"scs", 0, false,
     [](const CString&) {
         if (CScript* script = MainScript())
             script->Stop();
     }},
    {"scc", 4, false,
     [](const CString& statement) {
         if (!RefuseInNetworkGame())
             RunStatement(statement);
     }},
    {"kill", 5, false, Kill},
    {"nomorale", 9, false, NoMorale},
    {"crec ", 5, false, RecordCamera},
    {"cplay ", 6, false, [](const CString& name) { PlayCamera(name, false, false); }},
    {"cplayk ", 7, false, [](const CString& name) { PlayCamera(name, false, true); }},
    {"crender ", 8, false, RenderCamera, false},
    {"cstop", 0, false, [](const CString&) { cCameraAnimator::Get().Stop(); }},
    {"cmouse", 0, false,
     [](const CString&) {
         ToggleCursor(cCameraAnimator::Get().m_ShowCursor, "Egerkurzor lathatosag .CAM lejatszaskor: ");
     }},
    {"mrec ", 5, false, StartInputRecording},
    {"mplay ", 6, false, [](const CString& name) { PlayInput(name, false); }},
    {"mrender ", 8, false, [](const CString& name) { PlayInput(name, true); }},
    {"mmouse", 0, false,
     [](const CString&) {
         ToggleCursor(cMouseAnimator::Get().m_ShowCursor, "Egerkurzor lathatosag .MOU lejatszaskor: ");
     }},
    {"win", 0, false, [](const CString&) { Win(); }},
    {"log", 4, false, [](const CString& text) { DebugLog.Write("%s", text); }},
    {"lose", 0, false, [](const CString&) { Lose(); }},
    {"linear", 0, false, [](const CString&) { ToggleLinearCamera(); }},
    {"z", 0, false, [](const CString&) { cMessages::Get().Add("ING_23", {Z_HERO}); }},
    {"seten", 6, true, SetOwnEmpire},
    {"over", 5, true, OverrideMusic},
    {"hash", 0, false, [](const CString&) { PrintHash(); }},
};
} // namespace

bool cChatScreen::RunConsoleCommand(const CString& line)
{
    const std::string_view typed = line.View().substr(0, line.View().find_last_not_of(' ') + 1);
    for (const sCommand& command : COMMANDS)
    {
        // A command that takes a file name, typed without one, asks for it rather than going out as chat.
        if (const std::string_view word = command.m_Word;
            word.ends_with(' ') && typed == word.substr(0, word.size() - 1))
        {
            AddConsoleLine(CStringFormat("%s needs a name: %sNAME", typed, word));
            return true;
        }
        if (!line.StartsWith(command.m_Word))
            continue;
        // A line that fills the field may have lost the end of its name, which is then not the one meant.
        if (const int room = m_Field ? m_Field->GetMaxLength() : 0;
            std::string_view(command.m_Word).ends_with(' ') && room > 0 && line.GetLength() >= room)
        {
            AddConsoleLine(CStringFormat("Bad file name: it is too long, and a name holds at most %d characters here",
                                         room - command.m_Cut - 1));
            return true;
        }
        CString argument = command.m_Cut > 0 && line.GetLength() > command.m_Cut ? line.Mid(command.m_Cut) : CString();
        if (!command.m_KeepsCase)
            argument = StringToLower(argument.Str());
        command.m_Run(argument);
        if (command.m_Echo)
            AddConsoleMessage("#iC_OTHER_08# " + line);
        return true;
    }
    return false;
}

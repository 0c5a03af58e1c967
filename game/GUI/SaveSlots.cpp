#include "game/GUI/SaveSlots.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/Options.h"

#include <fmt/printf.h>

#include <algorithm>
#include <filesystem>

namespace
{
constexpr const char* SAVE_FOLDER = "Save";
constexpr const char* SAVE_EXTENSION = ".dat";
constexpr const char* AUTOSAVE_DIGITS = "02";
constexpr const char* AUTOSAVE_FILE = "save/02 %s - Autosave.dat";
constexpr const char* QUICKSAVE_DIGITS = "03";
constexpr const char* QUICKSAVE_FILE = "save/03 QuickSave.dat";
constexpr const char* LEVEL_START_DIGITS = "01";
constexpr const char* LEVEL_START_FILE = "save/01 %s - Level start.dat";
constexpr uint32_t NOTICE_COLOUR = 0xFFFFFFFF;
constexpr uint32_t FAILURE_COLOUR = 0xFFFF3232;

/// Screens over which no automatic save is made: it would catch the game between two states.
constexpr const char* SCREENS_WITHOUT_AUTOSAVE[] = {"Transfer", "Start", "Win", "Editor", "EffectEditor"};
/// Screens over which the quick save and the quick load keys do nothing.
constexpr const char* SCREENS_WITHOUT_QUICKSAVE[] = {"Transfer", "Start", "Win", "Options"};

bool IsInterfaceScreenActive(const char* name)
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* screen = velloc ? velloc->FindScreen(name) : nullptr;
    return screen && screen->m_Active;
}

template <size_t N> bool AnyInterfaceScreenActive(const char* const (&screens)[N])
{
    for (const char* screen : screens)
        if (IsInterfaceScreenActive(screen))
            return true;
    return false;
}

bool MayAutoSave()
{
    if (cOptions::Get().AutoSaveProbability == 0 || !cGame::IsSinglePlayer())
        return false;
    if (AnyInterfaceScreenActive(SCREENS_WITHOUT_AUTOSAVE))
        return false;
    const cGame* game = cGame::GetIfExists();
    return game && game->GetWorld();
}

bool MaySaveLevelStart()
{
    if (cOptions::Get().AutoSaveProbability == 0 || !cGame::IsSinglePlayer() || IsInterfaceScreenActive("EffectEditor"))
        return false;
    const cGame* game = cGame::GetIfExists();
    return game && game->GetWorld();
}

bool MayQuickSaveOrLoad()
{
    return cGame::IsSinglePlayer() && cGame::GetIfExists() && !AnyInterfaceScreenActive(SCREENS_WITHOUT_QUICKSAVE);
}

/// The system line fades within seconds, and an autosave fails while nobody may be looking: the log keeps it.
void ShowFailure(const std::exception& error)
{
    DebugLog.Write("%s", error.what());
    cGuiHelper::Get().AddSystemMessage(error.what(), FAILURE_COLOUR, "");
}

/// Writes the running game into `path` and then empties the rest of its slot; a failure keeps the slot as it was.
void WriteSlot(const char* digits, const CString& path)
{
    cSaveSlots::PrepareFolder();
    cGame::Get().SaveGame(path);
    cSaveSlots::ClearSlot(digits, path);
}

CString LowerFileName(const std::filesystem::path& path)
{
    return StringToLower(path.filename().string());
}
/// The files "*.dat" of the folder, not folders, whose names begin with the slot's two digits.
std::vector<std::filesystem::path> FilesOfSlot(const char* digits)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator entry(Os::ResolvePath(SAVE_FOLDER), error), end; !error && entry != end;
         entry.increment(error))
    {
        const CString name = LowerFileName(entry->path());
        if (!entry->is_directory() && name.StartsWith(digits) && name.EndsWith(SAVE_EXTENSION))
            files.push_back(entry->path());
    }
    return files;
}
} // namespace

void cSaveSlots::AutoSave()
{
    if (!MayAutoSave())
        return;
    try
    {
        GameUI().SetLoadingScreenKind(cGuiHelper::LOADING_AUTOSAVE);
        WriteSlot(AUTOSAVE_DIGITS, fmt::sprintf(AUTOSAVE_FILE, LevelNameForFile()));
    }
    catch (const std::exception& error)
    {
        ShowFailure(error);
    }
}

void cSaveSlots::QuickSave()
{
    const cGame* game = cGame::GetIfExists();
    if (!MayQuickSaveOrLoad() || !game->GetWorld())
        return;
    try
    {
        WriteSlot(QUICKSAVE_DIGITS, QUICKSAVE_FILE);
    }
    catch (const std::exception& error)
    {
        ShowFailure(error);
    }
}

bool cSaveSlots::QuickLoad()
{
    if (!MayQuickSaveOrLoad())
        return false;
    try
    {
        PrepareFolder();
        const CString path = FindSlotFile(QUICKSAVE_DIGITS);
        if (path.IsEmpty())
            return false;
        LoadSinglePlayer(path);
        return true;
    }
    catch (const std::exception& error)
    {
        ShowFailure(error);
        return false;
    }
}

void cSaveSlots::LoadSinglePlayer(const CString& path)
{
    cGame& game = cGame::Get();
    game.LoadGame(path, 1);
    cOptions::Get().Load(false);
    cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
    game.PauseForMenu();
    GameTimerServer().m_Speed = 1;
    GameUI().OnGameSpeedChanged(1);
}

CString cSaveSlots::FindSaveFile(const CString& name)
{
    const CString inFolder = CString(SAVE_FOLDER) + "/" + name;
    for (const CString& path : {name, inFolder, inFolder + SAVE_EXTENSION})
        if (FileExists(path))
            return path;
    return name;
}

void cSaveSlots::SaveLevelStart()
{
    if (!MaySaveLevelStart())
        return;
    try
    {
        PrepareFolder();
        cGuiHelper::Get().AddSystemMessage("#iNEW_C_OPT_46#", NOTICE_COLOUR, "");
        WriteSlot(LEVEL_START_DIGITS, fmt::sprintf(LEVEL_START_FILE, LevelNameForFile()));
    }
    catch (const std::exception& error)
    {
        ShowFailure(error);
    }
}

void cSaveSlots::SaveAheadOfLevelStart(const CString& levelName)
{
    if (!MaySaveLevelStart())
        return;
    try
    {
        WriteSlot(LEVEL_START_DIGITS, fmt::sprintf(LEVEL_START_FILE, NameForFile(levelName)));
    }
    catch (const std::exception& error)
    {
        ShowFailure(error);
    }
}

CString cSaveSlots::LevelNameForFile()
{
    return NameForFile(cGameDataHolder::Get().m_LevelName);
}

CString cSaveSlots::NameForFile(const CString& name)
{
    if (name.IsEmpty())
        return "#iUNKNOWN_LEVEL#";
    std::string safe(name.Str());
    for (char& c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            c = '-';
    if (safe.front() == '.')
        safe.front() = '-';
    return CString(Utf8FromText(safe));
}

void cSaveSlots::PrepareFolder()
{
    std::error_code error;
    if (std::filesystem::is_directory(Os::ResolvePath(SAVE_FOLDER), error))
        return;
    try
    {
        CreateDirectoryPath(SAVE_FOLDER);
    }
    catch (const std::exception&)
    {
    }
    if (!std::filesystem::is_directory(Os::ResolvePath(SAVE_FOLDER), error))
        throw cException("#iC_OPT_44#");
}

void cSaveSlots::ClearSlot(const char* digits, const CString& written)
{
    if (!FileExists(written))
        return;
    const CString kept = LowerFileName(Os::ResolvePath(written.Str()));
    for (const std::filesystem::path& path : FilesOfSlot(digits))
        if (LowerFileName(path) != kept)
            cGame::DeleteSaveGame(path.string().c_str());
}

CString cSaveSlots::FindSlotFile(const char* digits)
{
    const std::vector<std::filesystem::path> files = FilesOfSlot(digits);
    if (files.empty())
        return {};
    // The folder lists in no fixed order; the first name stands for the slot, as the options page lists it.
    std::vector<CString> names;
    for (const std::filesystem::path& path : files)
        names.push_back(path.filename().string());
    return CString(SAVE_FOLDER) + "/" + *std::min_element(names.begin(), names.end());
}

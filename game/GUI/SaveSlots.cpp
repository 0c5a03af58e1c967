#include "game/GUI/SaveSlots.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/Options.h"

#include <fmt/printf.h>

#include <filesystem>

namespace
{
constexpr const char* SAVE_FOLDER = "Save";
constexpr const char* AUTOSAVE_DIGITS = "02";
constexpr const char* AUTOSAVE_FILE = "save/02 %s - Autosave.dat";
constexpr uint32_t FAILURE_COLOUR = 0xFFFF3232;

/// Screens over which no automatic save is made: it would catch the game between two states.
constexpr const char* SCREENS_WITHOUT_AUTOSAVE[] = {"Transfer", "Start", "Win", "Editor", "EffectEditor"};

bool IsInterfaceScreenActive(const char* name)
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* screen = velloc ? velloc->FindScreen(name) : nullptr;
    return screen && screen->m_Active;
}

bool MayAutoSave()
{
    if (cOptions::Get().AutoSaveProbability == 0 || !cGame::IsSinglePlayer())
        return false;
    for (const char* screen : SCREENS_WITHOUT_AUTOSAVE)
        if (IsInterfaceScreenActive(screen))
            return false;
    const cGame* game = cGame::GetIfExists();
    return game && game->GetWorld();
}

CString LowerFileName(const std::filesystem::path& path)
{
    return StringToLower(path.filename().string());
}
} // namespace

void cSaveSlots::AutoSave()
{
    if (!MayAutoSave())
        return;
    try
    {
        PrepareFolder();
        const CString path = fmt::sprintf(AUTOSAVE_FILE, LevelNameForFile());
        GameUI().SetLoadingScreenKind(cGuiHelper::LOADING_AUTOSAVE);
        cGame::Get().SaveGame(path);
        ClearSlot(AUTOSAVE_DIGITS, path);
    }
    catch (const std::exception& error)
    {
        cGuiHelper::Get().AddSystemMessage(error.what(), FAILURE_COLOUR, "");
    }
}

CString cSaveSlots::LevelNameForFile()
{
    const CString& name = cGameDataHolder::Get().m_LevelName;
    return name.IsEmpty() ? CString("#iUNKNOWN_LEVEL#") : name;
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
    std::error_code error;
    std::vector<std::filesystem::path> doomed;
    for (std::filesystem::directory_iterator entry(Os::ResolvePath(SAVE_FOLDER), error), end; !error && entry != end;
         entry.increment(error))
    {
        const CString name = LowerFileName(entry->path());
        if (!entry->is_directory() && name.StartsWith(digits) && name.EndsWith(".dat") && name != kept)
            doomed.push_back(entry->path());
    }
    for (const std::filesystem::path& path : doomed)
        DeleteFileForced(path.string().c_str());
}

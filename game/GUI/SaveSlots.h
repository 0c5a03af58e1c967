#pragma once

#include "COMMON/Nomfc/CString.h"

/// The numbered slots of the folder "Save". A file belongs to slot n when its name begins with the two digits of n
/// and a blank. The game keeps slots 1 to 3 for itself (the level-start save, the autosave and the quick save); each
/// holds one file, and the files before it go only once the new one has been written.
class cSaveSlots
{
public:
    /// Writes slot 2, "save/02 <level> - Autosave.dat", behind the autosave's loading screen. Nothing happens in a
    /// network game, with the autosave switched off, or while the transfer, start, mission-end or an editor screen
    /// is up. A save that fails leaves the slot's old file and is told in a system line; the game carries on.
    static void AutoSave();
    /// Writes slot 3, "save/03 QuickSave.dat". Nothing happens in a network game or while the transfer, start,
    /// mission-end or options screen is up. A failure is told in a system line, as for the autosave.
    static void QuickSave();
    /// Loads the first file of slot 3 as a single-player game, reads the user settings again and goes to the star
    /// map, paused as under a menu at game speed 1. Refused where the quick save is; nothing happens when the slot
    /// is empty. Returns whether a game was loaded; a file that cannot be read is told in a system line.
    static bool QuickLoad();

    /// Loads a save as a single-player game, reads the user settings again and goes to the star map, paused as under
    /// a menu at game speed 1. Throws what cGame::LoadGame throws.
    static void LoadSinglePlayer(const CString& path);
    /// The file that a save's name stands for: the name as a path when there is such a file, else the file of that
    /// name in the folder "Save", with or without its ".dat".
    static CString FindSaveFile(const CString& name);

    /// Writes slot 1, "save/01 <level> - Level start.dat", once the game has moved on to a new level, after a system
    /// line that says so. Nothing happens in a network game or with the autosave switched off.
    static void SaveLevelStart();
    /// Writes slot 1 under the name of the level that the game is about to start, of the game as it leaves for it,
    /// without a system line; where SaveLevelStart would write nothing, nothing happens. The save of the level's own
    /// start replaces it.
    static void SaveAheadOfLevelStart(const CString& levelName);

    /// The running level's name as file names hold it, in UTF-8: the text identifier of an unknown level when it has
    /// none, and a stroke for every separator, colon and control character, so that the name stays one file name.
    static CString LevelNameForFile();
    /// A level's name as LevelNameForFile gives the running level's.
    static CString NameForFile(const CString& name);
    /// Makes the folder when it is missing. Throws cException "#iC_OPT_44#" when it is neither there nor can be made.
    static void PrepareFolder();
    /// Once the written file exists, deletes every other file "*.dat" of the folder whose name begins with the
    /// slot's two digits; while it does not, deletes nothing.
    static void ClearSlot(const char* digits, const CString& written);
    /// The path, "Save/" and the name, of the slot's first "*.dat" file in the order of names, or empty.
    static CString FindSlotFile(const char* digits);
};

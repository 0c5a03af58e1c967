#pragma once

#include "COMMON/Nomfc/CString.h"

#include <unordered_map>
#include <vector>

class cByteReader;
class cByteWriter;
class CScript;
class cScriptBudget;

/// The script section of a saved game: the main script and its sub-scripts, with their nodes, timers and variables.
///
/// Beside the save there may be a companion file, which holds the main script's nodes as an ordinary script. A designer
/// can edit it, and loading prefers it. Its root carries the tie of the save that wrote it, drawn from the nodes that
/// the save holds, so that a load never runs the companion of another save that happens to lie in its place.
class cScriptArchive
{
public:
    /// The first version of saved games that tells which script started which.
    static constexpr int VERSION_WITH_CALLERS = 10;

    /// Where the companion of one save may lie. A save written now keeps it beside itself under its whole name, tied
    /// to it, and its main record says so. The saves of the version before kept it beside themselves under the name
    /// without its extension; older ones in the folder `Save` under that name, wherever the save lay.
    struct cCompanionPlaces
    {
        CString m_Beside;
        CString m_BesideWithoutExtension;
        CString m_Older;
    };

    static void SaveState(const CScript& mainScript, cByteWriter& writer);

    /// Where a companion lies: in the game's folder of saves, where every script is a save's, or elsewhere, where a
    /// script that no save tied to itself may be a level's own.
    enum class eFolder
    {
        SAVES,
        ELSEWHERE,
    };

    /// Writes the companion of a save of the main script through a safe replacement, tied to the state that the save
    /// holds, or removes the one that an earlier save left there when the main script runs no file. One that cannot
    /// be written throws cFileException, naming it, and leaves what was there. A file in its place that holds no
    /// script, such as a save of that name, is left alone, and so is a script without a tie outside the folder of
    /// saves; the save then stands without its companion, and its load runs the state that it holds.
    static void WriteCompanion(const CScript& mainScript, const CString& path, eFolder folder);

    /// Removes the companion at the path, unless the file there is one that WriteCompanion leaves alone.
    static void RemoveCompanion(const CString& path, eFolder folder);

    /// The same for the companion of a save of an earlier version in the folder of saves, which carries no tie: a
    /// tied one at the path is another save's.
    static void RemoveEarlierCompanion(const CString& path);

    /// Replaces all that the main script has. A script that was waiting for a called one waits no longer. Throws
    /// cFileException for a damaged section, and leaves the script stopped.
    static void LoadState(CScript& mainScript, cByteReader& reader, int version, const cCompanionPlaces& places = {});

    /// Throws cFileException, naming the companion, if the section's main script would run one that cannot be read
    /// or parsed: the script would have no nodes. The reader is left where it stands.
    static void CheckCompanion(const cByteReader& reader, const cCompanionPlaces& places, cScriptBudget& budget);

private:
    /// A script's saved identifier is the place of its record among those that are not empty.
    using cSavedIDs = std::unordered_map<const CScript*, int32_t>;

    struct cLoadedScript
    {
        CScript* m_Script;
        int32_t m_CallerID;
    };

    static void AssignIDs(const CScript& script, cSavedIDs& ids);
    static void SaveRecord(const CScript& script, cByteWriter& writer, const cSavedIDs& ids);
    /// The companion that the main script's record, at the reader, runs: none when no file of its place is there, or
    /// when the one there is not tied to the record; for a record of an earlier version, which wrote no tie, none
    /// that carries one.
    static CString CompanionToRun(cByteReader record, const cCompanionPlaces& places);

    cScriptArchive(cByteReader& reader, int version) : m_Reader(reader), m_Version(version) {}

    static void Init(CScript& script);
    void LoadRecord(CScript& script, const CString& companionPath, int depth);
    void LoadFlags(CScript& script);
    void LoadSubScripts(CScript& script, int depth);
    void RestoreParentLinks() const;

    cByteReader& m_Reader;
    int m_Version;
    size_t m_SubScriptCount = 0;
    std::vector<cLoadedScript> m_Loaded; ///< By saved identifier.
};

#pragma once

#include "COMMON/Expression/AffordableXml.h"
#include "COMMON/Nomfc/CString.h"

#include <optional>

class cScriptBudget;

/// A script file, plain or compressed. Scripts and other players can name any path, so only regular files inside the
/// program directory count.
class cScriptFile
{
public:
    /// The most bytes that a script may have, packed or unpacked.
    static constexpr size_t MAX_SIZE = MAX_SCRIPT_FILE_SIZE;

    /// The name may use either slash and any case. Nothing if the file is missing or out of bounds.
    static std::optional<cScriptFile> Find(const CString& name);

    /// The same for a file that the player chose, which may lie anywhere: the script kept with a saved game that he
    /// loads from any folder.
    static std::optional<cScriptFile> FindChosen(const CString& name);

    /// Why Find gives nothing for the name: a sentence for the author.
    static CString WhyNotFound(const CString& name);

    /// The script's XML text. Nothing, and a line in ScriptLog, if it cannot be read or unpacked. The budget pays
    /// for reading and parsing it; that may throw cScriptLimitError.
    std::optional<CString> ReadText(cScriptBudget& budget) const;

    /// Reads and parses the script as its start would. Throws cFileException, naming the file, with `unreadable` where
    /// it cannot be read or unpacked, and with the line and the cause where it does not parse.
    void RequireParses(cScriptBudget& budget, const CString& unreadable) const;

    /// Whether both are one file, however they were named.
    bool operator==(const cScriptFile& other) const { return m_Path == other.m_Path; }

private:
    cScriptFile(CString name, CString path) : m_Name(std::move(name)), m_Path(std::move(path)) {}

    std::optional<CString> Unpack(std::string_view bytes, cScriptBudget& budget) const;

    CString m_Name;
    CString m_Path;
};

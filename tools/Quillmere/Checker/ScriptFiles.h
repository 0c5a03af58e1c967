#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>
#include <optional>

/// The files that a script names, found as the game finds them: an include beside the script, a script that it starts
/// from the program directory, the folder that holds game_inf above the script. Names may use either slash and any
/// case. Each check gives the game's finding, or nothing where the game finds the file.
class cScriptFiles
{
public:
    explicit cScriptFiles(const CString& scriptPath);

    std::optional<CString> CheckInclude(const CString& name) const;

    /// Of a RunScript or a CallScript. Nothing for a script outside a program directory, whose files are not known.
    std::optional<CString> CheckSubScript(const CString& name) const;

private:
    std::optional<std::filesystem::path> m_Script;
    std::optional<std::filesystem::path> m_ProgramDirectory;
};

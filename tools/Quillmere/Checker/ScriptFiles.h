#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>
#include <optional>
#include <vector>

class cXmlDocument;

/// The files that a script names, found as the game finds them: an include beside the script, a script that it starts
/// from the program directory, the folder that holds game_inf above the script. Names may use either slash and any
/// case. Each check gives the game's findings in its words, or nothing where the game reads the file.
class cScriptFiles
{
public:
    explicit cScriptFiles(const CString& scriptPath);

    /// Of the script's own file: what the game tells where it cannot read it.
    std::optional<CString> CheckScript() const;

    /// Of an include, and of the includes in the file that it brings in, as the game expands them: those are told at
    /// their file and line, as the game names them.
    std::vector<CString> CheckInclude(const CString& name) const;

    /// Of a RunScript or a CallScript. Nothing for a script outside a program directory, whose files are not known.
    std::optional<CString> CheckSubScript(const CString& name) const;

private:
    /// `place` is where the include stands, "file, line N: ", empty in the script's own file.
    void ExpandInclude(const CString& name, const CString& place, std::vector<std::filesystem::path>& open,
                       std::vector<CString>& findings) const;
    void ExpandIncludesIn(const cXmlDocument& document, const CString& fileName,
                          std::vector<std::filesystem::path>& open, std::vector<CString>& findings) const;

    /// The file that an include names, as the game's messages name it: from the script's folder in the program
    /// directory, in lower case, with back-slashes.
    CString GameName(const CString& name) const;

    std::optional<std::filesystem::path> m_Script;
    std::optional<std::filesystem::path> m_ProgramDirectory;
    CString m_GameDirectory; ///< Of the script, as the game names it; empty outside a program directory.
};

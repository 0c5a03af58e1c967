#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class cXmlDocument;
class cXmlElement;

/// The files that a script names, found as the game finds them: an include beside the script, a script that it starts
/// from the program directory, the folder that holds game_inf above the script. Names may use either slash and any
/// case. Each check gives the game's findings in its words, or nothing where the game reads the file.
class cScriptFiles
{
public:
    explicit cScriptFiles(const CString& scriptPath);

    /// Of the script's own file: what the game tells where it cannot read it.
    std::optional<CString> CheckScript() const;

    /// Checks an element of an included file, standing `depth` levels deep in the script as the game builds it, and
    /// adds what the game would tell of it; `place` is "file, line N: ", as the game names where it stands. True if
    /// the game builds what the element holds, so that that is checked too.
    using cElementCheck =
        std::function<bool(cXmlElement element, const CString& place, int depth, std::vector<CString>& findings)>;

    /// Of an include that stands `depth` levels deep, of every element of the file that it brings in, through `check`,
    /// and of the includes there, as the game expands them: all told at their file and line, as the game names them.
    std::vector<CString> CheckInclude(const CString& name, int depth, const cElementCheck& check) const;

    /// Of a RunScript or a CallScript. Nothing for a script outside a program directory, whose files are not known.
    std::optional<CString> CheckSubScript(const CString& name) const;

private:
    /// What an expansion carries down through the included files.
    struct cExpansion
    {
        const cElementCheck& m_Check;
        std::vector<std::filesystem::path> m_Open; ///< The files being expanded, outermost first.
        std::vector<CString> m_Findings;
    };

    /// `place` is where the include stands, "file, line N: ", empty in the script's own file.
    void ExpandInclude(const CString& name, const CString& place, int depth, cExpansion& expansion) const;
    void ExpandChildren(const cXmlDocument& document, cXmlElement parent, const CString& fileName, int depth,
                        cExpansion& expansion) const;

    /// The file that an include names, as the game's messages name it: from the script's folder in the program
    /// directory, in lower case, with forward slashes.
    CString GameName(const CString& name) const;

    std::optional<std::filesystem::path> m_Script;
    std::optional<std::filesystem::path> m_ProgramDirectory;
    CString m_GameDirectory; ///< Of the script, as the game names it; empty outside a program directory.
};

#pragma once

#include "tools/Quillmere/Checker/ScriptFiles.h"
#include "tools/Quillmere/Editor/CommandGroup.h"

#include <optional>

/// Checks the commands, selects and conditions of the script tree, and the files that it includes and starts, and
/// shows each fault with its item selected. What the game would run all the same, told in its words, is a warning.
class cSyntaxCheck : public cCommandGroup
{
public:
    using cCommandGroup::cCommandGroup;

    void OnSyntaxCheck();

private:
    /// These return true once the author has stopped the check.
    bool CheckNodeSyntax(const cTreeItem& parent);
    /// What the game makes of the script's file as a whole: one that it cannot read runs in none of its parts.
    bool TellOfTheScriptFile();
    bool CheckItem(cTreeItem& item);
    bool Report(cTreeItem& item, const char* caption, const CString& fault);

    std::optional<cScriptFiles> m_Files; ///< Of the script being checked.
};

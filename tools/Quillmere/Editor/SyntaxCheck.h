#pragma once

#include "tools/Quillmere/Editor/CommandGroup.h"

/// Checks the commands, selects and conditions of the script tree, and shows each fault with its item selected.
class cSyntaxCheck : public cCommandGroup
{
public:
    using cCommandGroup::cCommandGroup;

    void OnSyntaxCheck();

private:
    /// These return true once the author has stopped the check.
    bool CheckNodeSyntax(const cTreeItem& parent);
    bool CheckItem(cTreeItem& item);
    bool Report(cTreeItem& item, const char* caption, const CString& fault);
};

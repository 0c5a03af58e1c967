#pragma once

#include "tools/Paramscope/Listing.h"

#include <functional>
#include <wx/treectrl.h>

/// The folder pane: a flat list of the drives, or of one folder's subfolders and parameter files.
class CBrowseView : public wxTreeCtrl
{
public:
    /// `onChosen` hears of a double-click, or Enter, on an entry.
    CBrowseView(wxWindow* parent, std::function<void(const cListEntry&)> onChosen);

    void FillTree(const std::filesystem::path& folder);
    void ListDrives();

    /// The folder shown, ending in a slash. While the drives are shown, the one where file dialogs begin.
    const std::filesystem::path& GetFolder() const { return m_Folder; }

private:
    void ShowEntries(std::vector<cListEntry> entries);

    std::function<void(const cListEntry&)> m_OnChosen;
    std::filesystem::path m_Folder = NormaliseFolder(".");
};

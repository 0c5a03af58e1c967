#include "tools/Paramscope/Windows/BrowseView.h"

#include "tools/Common/WxStrings.h"

#include <wx/artprov.h>
#include <wx/wupdlock.h>

namespace
{
struct cEntryData : wxTreeItemData
{
    explicit cEntryData(cListEntry entry) : m_Entry(std::move(entry)) {}

    cListEntry m_Entry;
};

wxVector<wxBitmapBundle> MakeEntryPictures()
{
    wxVector<wxBitmapBundle> pictures;
    for (const char* picture : {wxART_FOLDER, wxART_HARDDISK, wxART_REMOVABLE, wxART_CDROM, wxART_NORMAL_FILE})
        pictures.push_back(wxArtProvider::GetBitmapBundle(picture, wxART_LIST, wxSize(16, 16)));
    return pictures;
}
} // namespace

CBrowseView::CBrowseView(wxWindow* parent, std::function<void(const cListEntry&)> onChosen)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxBORDER_THEME),
      m_OnChosen(std::move(onChosen))
{
    SetImages(MakeEntryPictures());
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        // The answer may delete the item, which the control still uses after this event.
        if (const auto* data = static_cast<cEntryData*>(GetItemData(event.GetItem())))
            CallAfter([this, entry = data->m_Entry] { m_OnChosen(entry); });
    });
}

void CBrowseView::FillTree(const std::filesystem::path& folder)
{
    m_Folder = NormaliseFolder(folder);
    ShowEntries(ListFolder(m_Folder));
}

void CBrowseView::ListDrives()
{
    ShowEntries(ListLogicalDrives());
}

void CBrowseView::ShowEntries(std::vector<cListEntry> entries)
{
    const wxWindowUpdateLocker noRedrawing(this);
    DeleteAllItems();
    const wxTreeItemId root = AddRoot({});
    for (cListEntry& entry : entries)
    {
        auto* data = new cEntryData(std::move(entry));
        const int picture = static_cast<int>(data->m_Entry.m_Kind);
        AppendItem(root, ToWx(data->m_Entry.m_Name), picture, picture, data);
    }
}

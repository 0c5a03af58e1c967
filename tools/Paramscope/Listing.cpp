#include "tools/Paramscope/Listing.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/Volumes.h"
#include "tools/Paramscope/ParamFile.h"

#include <algorithm>
#include <tuple>

namespace fs = std::filesystem;

namespace
{
void AddEntry(std::vector<cListEntry>& entries, const fs::path& folder, const std::string& name)
{
    const fs::path path = folder / name;
    std::error_code ignored;
    if (fs::is_directory(path, ignored))
        entries.push_back({name, NormaliseFolder(path), eEntryKind::Folder});
    else if (StringToUpper(name).EndsWith("INF") && IsBinaryParamFile(path))
        entries.push_back({name, path, eEntryKind::ParamFile});
}

auto GetSortKey(const cListEntry& entry)
{
    return std::tuple(entry.m_Kind, CString(entry.m_Name).MakeLower().Str(), entry.m_Name.Str());
}

eEntryKind GetDriveKind(Os::eVolumeKind kind)
{
    if (kind == Os::eVolumeKind::Optical)
        return eEntryKind::OpticalDrive;
    return kind == Os::eVolumeKind::Removable ? eEntryKind::RemovableDrive : eEntryKind::FixedDrive;
}
} // namespace

std::vector<cListEntry> ListFolder(const fs::path& folder)
{
    std::vector<cListEntry> entries;
    std::error_code error;
    fs::directory_iterator walk(folder, error);
    if (!error && NormaliseFolder(folder).has_relative_path())
    {
        AddEntry(entries, folder, ".");
        AddEntry(entries, folder, "..");
    }
    for (; !error && walk != fs::directory_iterator(); walk.increment(error))
        AddEntry(entries, folder, walk->path().filename());

    std::ranges::sort(entries, {}, GetSortKey);
    return entries;
}

std::vector<cListEntry> ListLogicalDrives()
{
    std::vector<cListEntry> entries;
    for (const Os::cVolume& volume : Os::ListVolumes())
    {
        const fs::path root = NormaliseFolder(volume.m_Root);
        entries.push_back({root.string(), root, GetDriveKind(volume.m_Kind)});
    }
    return entries;
}

fs::path NormaliseFolder(const fs::path& folder)
{
    return (fs::absolute(folder) / "").lexically_normal();
}

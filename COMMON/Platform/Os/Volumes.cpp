#include "COMMON/Platform/Os/Volumes.h"

#include <algorithm>
#include <memory>
#include <mntent.h>
#include <string_view>

namespace Os
{
namespace
{
/// Leaves out the kernel's own file systems, packaged programs, and single files mounted over others.
bool HoldsUserFiles(const mntent& mount)
{
    const std::string_view source = mount.mnt_fsname;
    if (source.starts_with("//") || source.find(":/") != std::string_view::npos)
        return true;

    std::error_code ignored;
    return source.starts_with("/dev/") && std::string_view(mount.mnt_type) != "squashfs" &&
           std::filesystem::is_directory(mount.mnt_dir, ignored);
}

eVolumeKind GetKind(const mntent& mount)
{
    const std::string_view type = mount.mnt_type;
    const std::string_view root = mount.mnt_dir;
    if (type == "iso9660" || type == "udf")
        return eVolumeKind::Optical;
    return root.starts_with("/media/") || root.starts_with("/run/media/") ? eVolumeKind::Removable : eVolumeKind::Fixed;
}
} // namespace

std::vector<cVolume> ListVolumes()
{
    std::vector<cVolume> volumes = {{"/"}};
    const std::unique_ptr<FILE, int (*)(FILE*)> table(setmntent("/proc/self/mounts", "re"), endmntent);
    while (const mntent* mount = table ? getmntent(table.get()) : nullptr)
    {
        const std::filesystem::path root = mount->mnt_dir;
        if (HoldsUserFiles(*mount) && std::ranges::count(volumes, root, &cVolume::m_Root) == 0)
            volumes.push_back({root, GetKind(*mount)});
    }
    return volumes;
}
} // namespace Os

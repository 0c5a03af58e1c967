#pragma once

#include <filesystem>
#include <vector>

namespace Os
{
enum class eVolumeKind
{
    Fixed,
    Removable,
    Optical
};

struct cVolume
{
    std::filesystem::path m_Root;
    eVolumeKind m_Kind = eVolumeKind::Fixed;
};

/// "/", then the disks and network shares that are mounted, in the system's order.
std::vector<cVolume> ListVolumes();
} // namespace Os

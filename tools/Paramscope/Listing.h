#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>
#include <vector>

/// In the order of the folder pane's pictures.
enum class eEntryKind
{
    Folder,
    FixedDrive,
    RemovableDrive,
    OpticalDrive,
    ParamFile
};

/// One line of the folder pane.
struct cListEntry
{
    CString m_Name;
    std::filesystem::path m_Path; ///< That of a folder or a drive ends in a slash.
    eEntryKind m_Kind;
};

/// The folder's subfolders, with "." and ".." unless it is the root, then its binary parameter files
/// whose names end in "inf". Case counts neither there nor in the order. Empty if it cannot be read.
std::vector<cListEntry> ListFolder(const std::filesystem::path& folder);

std::vector<cListEntry> ListLogicalDrives();

/// Absolute, without "." or "..", and ending in a slash.
std::filesystem::path NormaliseFolder(const std::filesystem::path& folder);

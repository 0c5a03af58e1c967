#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

/// The entries of a directory that match a pattern, "." and ".." included, in the order of their
/// upper-cased names, so that every machine loads them alike. Walk them with FindNext or a range-for.
class cFileFinder
{
public:
    struct cEntry
    {
        CString m_Name; ///< Without the directory.
        bool m_IsDirectory = false;
    };

    /// The directory ends in a separator, or is empty; a missing one has no entries. The pattern knows
    /// '*' and '?' and ignores case; one that ends in ".*" also matches names without a dot.
    cFileFinder(const CString& directory, const CString& pattern);

    /// False, with `name` left alone, once there are no more.
    bool FindNext(CString& name);

    /// Of the entry that FindNext gave last.
    bool IsDirectory() const { return m_Next > 0 && m_Entries[m_Next - 1].m_IsDirectory; }

    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::vector<cEntry> m_Entries;
    size_t m_Next = 0;
};

#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <string>
#include <unordered_set>

/// The index of every file below the program directory, made once, for loaders that probe for many
/// names. A file that is made later is unknown until AddFile enters it. For the main thread only.
class cDirFinder : public tSingleton<cDirFinder>
{
public:
    cDirFinder() { Rescan(); }

    /// Forgets everything and indexes what is below `start`, a place in the program directory.
    void Rescan(const CString& start = ".");

    /// Whether the index holds the path, which is relative to the program directory. Case and the kind
    /// of slash do not count, but ".", ".." and doubled separators are not understood. A path that the
    /// resolver serves from the runtime directory (Os::ServeFromRuntimeDirectory) is looked for there.
    bool Resolve(std::string_view path) const;

    void AddFile(std::string_view path);

private:
    std::unordered_set<std::string> m_Files;
};

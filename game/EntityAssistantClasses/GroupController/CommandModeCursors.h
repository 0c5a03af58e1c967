#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

class cIASection;

/// The name of the star map's cursor for each command mode, read once from inf/CommandMode.inf, whose sections
/// list the modes in order: entry i is the Mouse of section i.
class cCommandModeCursors : public tSingleton<cCommandModeCursors>
{
public:
    static constexpr const char* FILE_NAME = "inf/CommandMode.inf";

    /// Reads FILE_NAME. A missing or unreadable file leaves the table empty, with a warning: cursors only show.
    cCommandModeCursors();

    /// From a parsed file. A section without Mouse keeps its place with an empty name, and a warning.
    explicit cCommandModeCursors(const cIASection& root);

    int GetCount() const { return static_cast<int>(m_Cursors.size()); }

    /// Empty for a mode that the table lacks.
    CString GetCursor(int mode) const;

private:
    void Read(const cIASection& root);

    std::vector<CString> m_Cursors;
};

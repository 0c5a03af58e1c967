#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

/// How a parameter file is loaded. The defaults are the game's.
struct cInfLoadOptions
{
    /// For a tool: the very file that is named, no file index, and every failure an exception.
    static cInfLoadOptions ForTool() { return {.m_IgnoreBinaryTwin = true, .m_ThrowErrors = true}; }

    /// Top-level sections, in any case, that are left out when a text is parsed.
    std::vector<CString> m_SkippedSections;

    bool m_IgnoreBinaryTwin = false;

    /// Nothing goes to ErrorLog: the first syntax error is thrown as a cSyntaxError.
    bool m_ThrowErrors = false;
};

#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Scene/Areas/DebugHulls.h"

/// How the program starts: inf/program.inf, and over it the command line as it was at the start.
/// A flag that neither gives is off.
struct cProgramSettings
{
    static constexpr const char* GAME_NAME = "Brellomont";

    /// Throws a cException that names the file if it is missing or damaged.
    static cProgramSettings Load();

    CString m_Title = GAME_NAME;
    CString Language = "English";
    bool FullScreen = false;
    bool SkipStartScreen = false;
    bool DisableGameSpy = false;
    bool TrueColor = false;
    bool NoSound = false;
    cDebugHulls m_DebugHulls;
    CString m_SaveToLoad; ///< The value of /Load.
};

#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/Logs.h"

/// While one lives, a fault that the data being read shows throws a cFileException that names the file and the line,
/// where it would otherwise be reported on ErrorLog, which ends the program, or warned of while the read goes on
/// without what the data lacks: a parameter file's syntax error, a text that ends inside an item, a quote or a
/// section's name, and an assertion about data that names its place. A level's start and a save's load read under
/// one, so that a cut or broken file refuses them and leaves the running game, or the start screen, as it was.
class cRefusingDataFaults
{
public:
    cRefusingDataFaults() { ++s_Depth; }
    ~cRefusingDataFaults() { --s_Depth; }

    cRefusingDataFaults(const cRefusingDataFaults&) = delete;
    cRefusingDataFaults& operator=(const cRefusingDataFaults&) = delete;

    static bool IsActive() { return s_Depth > 0; }

    /// A text that ends where more of it should stand: warned of, and the read goes on without what it lacks, unless
    /// one lives.
    static void WarnOfCutText(const CString& fileName, const CString& text)
    {
        if (IsActive())
            throw cFileException(fileName, text);
        WarningLog.WriteLine(text);
    }

private:
    static inline thread_local int s_Depth = 0;
};

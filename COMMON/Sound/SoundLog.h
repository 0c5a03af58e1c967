#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/File.h"

/// A log file of the sound system's own, for tracing it apart from the rest of the program.
/// File errors are thrown as cFile throws them.
class cSoundLog
{
public:
    /// Begins the file anew, with a banner.
    void Open();
    void Close() { m_File.Close(); }

    /// Writes one printf-style line, cut to 255 characters. Does nothing while the log is closed.
    template <class... Arguments> void Print(const char* format, const Arguments&... arguments)
    {
        WriteLine(CStringFormat(format, arguments...));
    }

private:
    void WriteLine(const CString& text);

    cFile m_File;
};

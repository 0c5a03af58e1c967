#pragma once

#include "COMMON/Nomfc/CString.h"

#include <atomic>
#include <filesystem>
#include <thread>

class cIASection;

/// Hears how a cCompilation gets on. Every call comes from the compilation's thread.
class cCompileListener
{
public:
    virtual void OnCompileLine(const CString& line) = 0;
    virtual void OnCompileProgress(int percent) = 0;

    /// The line of the fault, counted from 0 as in the error's text, before the last call. Not after a fault
    /// in writing.
    virtual void OnCompileError(int line) = 0;

    /// The last call, unless the compilation was abandoned.
    virtual void OnCompileFinished(bool saved) = 0;

protected:
    ~cCompileListener() = default;
};

/// One Save: parses a text and writes it over a file in binary form, on a thread of its own.
/// After any error the file is as it was.
class cCompilation
{
public:
    /// Starts at once. The listener must outlive the compilation.
    cCompilation(CString text, std::filesystem::path file, cCompileListener& listener);

    /// Abandons a parse that is under way, and waits for the thread.
    ~cCompilation();

private:
    void CompileThread();
    bool Parse(cIASection& root);
    bool Write(const cIASection& root);
    void ReportProgress(size_t done, size_t total);

    CString m_Text;
    std::filesystem::path m_File;
    cCompileListener& m_Listener;
    int m_Percent = 0;
    std::atomic<bool> m_Running = true;
    std::thread m_Thread;
};

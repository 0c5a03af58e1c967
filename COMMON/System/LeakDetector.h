#pragma once

#include <cstddef>

// Tracked allocation: every block is listed with the place that asked for it, and lies between guard
// words that are checked when it is released. It works from the first call, on any thread.

struct cLeakCounters
{
    size_t m_BlockCount = 0;
    size_t m_CurrentBytes = 0;
    size_t m_PeakBytes = 0;
};

/// The block is aligned for any standard type. `file` must outlive it. Throws std::bad_alloc.
void* LeakDetectorAlloc(size_t size, const char* file, int line);

/// Releases a tracked block, and reports each damaged guard word to ErrorLog. Any other pointer goes to std::free.
void LeakDetectorFree(void* pointer);

/// Reports each damaged guard word of every live block.
void LeakDetectorCheckAll();

cLeakCounters LeakDetectorGetCounters();

/// Has LeakDetectorReport run when the program exits, after all other exit work. The exit status stays as it is.
void LeakDetectorInstall();

/// Calls LeakDetectorWriteLeaks, and writes the peak to memory_log.txt in the log directory.
void LeakDetectorReport();

/// Lists the live blocks, newest first, on stderr and in leaks.txt in the log directory, and releases them.
void LeakDetectorWriteLeaks();

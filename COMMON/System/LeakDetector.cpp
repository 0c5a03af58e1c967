#include "COMMON/System/LeakDetector.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/Logs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <utility>

namespace
{
constexpr uint32_t GUARD_WORD = 0x0DF0ADBA;
constexpr int SEPARATOR_LENGTH = 59;

using cGuard = std::array<uint32_t, 8>;

/// Followed by the user's bytes and then, unaligned, by the back guard.
struct cBlock
{
    size_t m_Size;
    const char* m_File;
    int m_Line;
    cBlock* m_Older = nullptr;
    cBlock* m_Newer = nullptr;
    cBlock* m_NextInBucket = nullptr;
    alignas(std::max_align_t) cGuard m_FrontGuard{};

    std::byte* GetData() { return reinterpret_cast<std::byte*>(this + 1); }

    void SetGuards()
    {
        m_FrontGuard.fill(GUARD_WORD);
        std::memcpy(GetData() + m_Size, &m_FrontGuard, sizeof(cGuard));
    }

    int CountDamagedWords()
    {
        cGuard backGuard;
        std::memcpy(&backGuard, GetData() + m_Size, sizeof(cGuard));
        const auto isDamaged = [](uint32_t word) { return word != GUARD_WORD; };
        return static_cast<int>(std::ranges::count_if(m_FrontGuard, isDamaged) +
                                std::ranges::count_if(backGuard, isDamaged));
    }
};

/// The live blocks, by age and by address. It allocates nothing and calls out to nothing while it is
/// locked, because a program's operator delete may lead here.
class cLiveBlocks
{
public:
    void Add(cBlock& block)
    {
        const std::scoped_lock lock(m_Mutex);
        block.m_NextInBucket = std::exchange(GetBucket(block.GetData()), &block);
        block.m_Older = std::exchange(m_Newest, &block);
        if (block.m_Older)
            block.m_Older->m_Newer = &block;

        ++m_Counters.m_BlockCount;
        m_Counters.m_CurrentBytes += block.m_Size;
        m_Counters.m_PeakBytes = std::max(m_Counters.m_PeakBytes, m_Counters.m_CurrentBytes);
    }

    /// Null if no live block has its data at that address.
    cBlock* Remove(const void* data)
    {
        const std::scoped_lock lock(m_Mutex);
        return Unlink(data);
    }

    /// Null if none is left.
    cBlock* RemoveNewest()
    {
        const std::scoped_lock lock(m_Mutex);
        return m_Newest ? Unlink(m_Newest->GetData()) : nullptr;
    }

    int CountDamagedWords()
    {
        const std::scoped_lock lock(m_Mutex);
        int count = 0;
        for (cBlock* block = m_Newest; block; block = block->m_Older)
            count += block->CountDamagedWords();
        return count;
    }

    cLeakCounters GetCounters()
    {
        const std::scoped_lock lock(m_Mutex);
        return m_Counters;
    }

private:
    static constexpr size_t BUCKET_COUNT = 8191;

    cBlock*& GetBucket(const void* data) { return m_Buckets[std::hash<const void*>()(data) % BUCKET_COUNT]; }

    cBlock* Unlink(const void* data)
    {
        cBlock** link = &GetBucket(data);
        while (*link && (*link)->GetData() != data)
            link = &(*link)->m_NextInBucket;
        cBlock* block = *link;
        if (!block)
            return nullptr;

        *link = block->m_NextInBucket;
        (block->m_Newer ? block->m_Newer->m_Older : m_Newest) = block->m_Older;
        if (block->m_Older)
            block->m_Older->m_Newer = block->m_Newer;

        --m_Counters.m_BlockCount;
        m_Counters.m_CurrentBytes -= block->m_Size;
        return block;
    }

    std::mutex m_Mutex;
    std::array<cBlock*, BUCKET_COUNT> m_Buckets{};
    cBlock* m_Newest = nullptr;
    cLeakCounters m_Counters;
};

constinit cLiveBlocks LiveBlocks;
constinit std::atomic<bool> LeakInstalled = false;

void ReportDamagedWords(int count)
{
    for (int i = 0; i < count; ++i)
        LogFailedCheck("*(p++)==0x0DF0ADBA");
}

/// A report that cannot be written is dropped.
void WriteReportFile(const char* name, CString text)
{
    const std::filesystem::path directory = Os::LogDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    text.Replace("\n", "\r\n");
    std::ofstream(directory / name, std::ios::binary) << text;
}

/// Runs after every exit function and every destructor of a static object, so what those release is no leak.
[[gnu::destructor]] void ReportIfInstalled()
{
    if (LeakInstalled.exchange(false))
        LeakDetectorReport();
}
} // namespace

void* LeakDetectorAlloc(size_t size, const char* file, int line)
{
    constexpr size_t OVERHEAD = sizeof(cBlock) + sizeof(cGuard);
    void* memory = size <= std::numeric_limits<size_t>::max() - OVERHEAD ? std::malloc(OVERHEAD + size) : nullptr;
    if (!memory)
        throw std::bad_alloc();

    cBlock* block = new (memory) cBlock{size, file, line};
    block->SetGuards();
    LiveBlocks.Add(*block);
    return block->GetData();
}

void LeakDetectorFree(void* pointer)
{
    cBlock* block = LiveBlocks.Remove(pointer);
    if (!block)
        return std::free(pointer);

    const int damagedWords = block->CountDamagedWords();
    std::free(block);
    ReportDamagedWords(damagedWords);
}

void LeakDetectorCheckAll()
{
    ReportDamagedWords(LiveBlocks.CountDamagedWords());
}

cLeakCounters LeakDetectorGetCounters()
{
    return LiveBlocks.GetCounters();
}

void LeakDetectorInstall()
{
    LeakInstalled = true;
}

void LeakDetectorReport()
{
    LeakDetectorWriteLeaks();
    WriteReportFile("memory_log.txt",
                    CStringFormat("Maximum used memory (with new): %d", LiveBlocks.GetCounters().m_PeakBytes));
}

void LeakDetectorWriteLeaks()
{
    const cLeakCounters leaked = LiveBlocks.GetCounters();
    CString console = "----- M E M O R Y   L E A K S -----\n";
    CString file;
    while (cBlock* block = LiveBlocks.RemoveNewest())
    {
        console += CStringFormat("%s(%d) : %d bytes\n", block->m_File, block->m_Line, block->m_Size);
        file += CStringFormat("%-15s: Line: % 5d, % 6d bytes unfreed\n", StringGetFileName(block->m_File),
                              block->m_Line, static_cast<int64_t>(block->m_Size));
        std::free(block);
    }

    const CString separator = CString('-', SEPARATOR_LENGTH) + "\n";
    const CString total =
        CStringFormat("Total Unfreed: %d bytes in %d blocks\n", leaked.m_CurrentBytes, leaked.m_BlockCount);
    std::fputs((console + separator + total).c_str(), stderr);
    WriteReportFile("leaks.txt", file + separator + total + separator);
}

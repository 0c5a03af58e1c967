// Sets up the heap as the game does and checks glibc's bounds, and the giving back of its free blocks, through
// its own figures. It is built without the sanitizers, whose allocators take no such bounds, so that every build
// checks them. Prints what does not hold, and exits with 1 if anything does not.
#include "COMMON/Platform/Os/Heap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr size_t MEGABYTE = size_t{1} << 20;

int failures = 0;

void Expect(bool holds, const char* what)
{
    if (!holds)
    {
        std::fprintf(stderr, "does not hold: %s\n", what);
        ++failures;
    }
}

/// A block that the compiler cannot leave out.
void* Fill(size_t size, int value)
{
    static void* volatile block;
    block = std::malloc(size);
    return std::memset(block, value, size);
}

/// The program's resident memory, from the system's own count.
long ResidentKilobytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
} // namespace

int main()
{
    Os::SetUpHeap();

    // Left alone, the allocator would take the next megabyte from the heap after this one is freed.
    std::free(Fill(MEGABYTE, 1));
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* large = Fill(MEGABYTE, 2);
    Expect(mallinfo2().hblkhd >= mappedBefore + MEGABYTE, "a megabyte gets pages of its own");
    std::free(large);
    Expect(mallinfo2().hblkhd == mappedBefore, "a freed megabyte goes back at once");

    // A frame's worth of small blocks at the end of the heap, which left alone would be given back when freed.
    std::vector<void*> small;
    for (size_t taken = 0; taken < 4 * MEGABYTE; taken += 64 << 10)
        small.push_back(Fill(64 << 10, 3));
    for (auto block = small.rbegin(); block != small.rend(); ++block)
        std::free(*block);
    Expect(mallinfo2().keepcost >= 2 * MEGABYTE, "the end of the heap is kept");

    // Blocks freed under one still held leave holes that stay with the program until they are given back.
    std::vector<void*> holes;
    for (size_t taken = 0; taken < 16 * MEGABYTE; taken += 64 << 10)
        holes.push_back(Fill(64 << 10, 4));
    void* held = Fill(64 << 10, 5);
    for (void* block : holes)
        std::free(block);
    const long before = ResidentKilobytes();
    Os::GiveBackFreeHeap();
    Expect(before - ResidentKilobytes() >= 12 * 1024, "the free blocks inside the heap go back to the system");
    std::free(held);
    return failures == 0 ? 0 : 1;
}

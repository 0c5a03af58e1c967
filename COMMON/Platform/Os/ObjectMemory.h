#pragma once

#include <cstddef>

namespace Os
{
/// Memory for the many small objects that a running game keeps and visits at every step: ships, their pods and the
/// nodes of their models. It hands out slots of whole cache lines from blocks of 2 MiB that the system may back with
/// large pages, and keeps a list of the freed slots of each size for the next object of that size. Spread over the
/// ordinary heap's small pages, the objects of a large battle need more page-table entries than a processor keeps at
/// hand, and a step then spends much of its time walking the page tables. Slots are carved in the order in which they
/// are asked for, so that what is made together lies together. A block that has thinned out to a sixteenth of its
/// lines, as the blocks of a level that has ended do, stops lending its freed slots and is carved afresh once its last
/// slot has come back, so that a level is not laid out over the holes that the last one left. Blocks are never given
/// back: a game reuses its slots. Safe on any thread.
namespace ObjectMemory
{
/// Sizes above this come from the ordinary heap.
constexpr size_t LARGEST_SLOT = 16 << 10;

/// Whether the objects come from the ordinary heap, as they do under a sanitizer, so that it can watch over them and
/// its leak checker can follow the pointers that they hold. GCC names the sanitizers with macros; clang, which builds
/// the fuzzers, only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRELLOMONT_OBJECTS_ON_ORDINARY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BRELLOMONT_OBJECTS_ON_ORDINARY_HEAP 1
#endif
#endif
#ifdef BRELLOMONT_OBJECTS_ON_ORDINARY_HEAP
constexpr bool ON_ORDINARY_HEAP = true;
#else
constexpr bool ON_ORDINARY_HEAP = false;
#endif

/// Of every slot: a cache line, which serves every alignment up to it.
constexpr size_t ALIGNMENT = 64;

/// The slots come from blocks of this size, each on a boundary of it.
constexpr size_t BLOCK = size_t{2} << 20;

/// Throws std::bad_alloc.
void* Allocate(size_t size);

/// `size` is the one that Allocate was given.
void Free(void* object, size_t size) noexcept;
} // namespace ObjectMemory
} // namespace Os

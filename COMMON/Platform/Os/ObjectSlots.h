#pragma once

#include <cstddef>

namespace Os::ObjectMemory
{
/// The slots themselves, in every build, for sizes up to LARGEST_SLOT (ObjectMemory.h): Allocate and Free use them
/// unless the objects come from the ordinary heap, as under a sanitizer, and the allocator's own tests use them in
/// every build, so that the sanitizers watch the slots' layout too.
void* TakeSlot(size_t size);
void GiveSlot(void* object, size_t size) noexcept;
} // namespace Os::ObjectMemory

#pragma once

#include <memory_resource>

namespace Os
{
/// Memory for big blocks that are about to be filled. It asks for large pages where a block can hold
/// many, because touching small ones for the first time can cost more than the work done in them.
std::pmr::memory_resource* GetBulkMemory();
} // namespace Os

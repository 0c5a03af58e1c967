#pragma once

#include "COMMON/Platform/Os/Descriptor.h"

#include <optional>
#include <string_view>

namespace Os
{
/// A name that only one of the user's programs can hold at a time. The system frees it when its
/// holder ends, however that happens.
class cProgramLock
{
public:
    /// Nothing if someone else holds the name.
    static std::optional<cProgramLock> TryAcquire(std::string_view name);

private:
    explicit cProgramLock(cDescriptor file) : m_File(std::move(file)) {}

    cDescriptor m_File;
};
} // namespace Os

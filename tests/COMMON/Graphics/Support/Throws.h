#pragma once

#include "COMMON/Datatypes/Exception.h"

#include <gmock/gmock.h>

namespace Testing
{
/// Matches a function that throws a cException whose text has both parts.
inline auto ThrowsNaming(const std::string& file, const std::string& fault = "")
{
    return testing::ThrowsMessage<cException>(testing::AllOf(testing::HasSubstr(file), testing::HasSubstr(fault)));
}
} // namespace Testing

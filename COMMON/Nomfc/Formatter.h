#pragma once

#include "COMMON/Nomfc/FormatArgument.h"

#include <span>
#include <string>

/// What stands behind CString::Format, which describes it.
std::string FormatText(std::string_view format, std::span<const cFormatArgument> arguments);

#pragma once

#include <string_view>

/// What stands between a name's first two single quotes, or after its only one: "metal" of "Hull 'metal'".
std::string_view GetLabel(std::string_view name);

/// What follows a path's last slash of either kind.
std::string_view GetFileNameOfPath(std::string_view path);

#pragma once

#include "COMMON/Expression/BaseScriptFunction.h"

#include <optional>
#include <span>
#include <string_view>

/// What the game tells an author of the parameters of a statement, in the same words wherever it is checked.
namespace ParameterFindings
{
/// "COMMAND takes no parameter 'NAME', nor N more of the M given; it is left out": of the names at those indices of
/// the list, which must not be empty.
CString NoSuchParameters(const CString& command, const cScriptParameters& parameters, std::span<const int> names);

/// The parameters, in lower case, without which a command's statement would run on a default that leaves it nothing
/// to do: the amount of a grant, say. The name may be in any case.
std::span<const std::string_view> GetNeededParameters(std::string_view command);

/// "COMMAND is given no parameter 'NAME', which it needs; it runs with 0 for it", for the first needed parameter
/// that the list does not name in any case; nothing if it names them all.
std::optional<CString> TellMissingParameter(const CString& command, const cScriptParameters& parameters);
} // namespace ParameterFindings

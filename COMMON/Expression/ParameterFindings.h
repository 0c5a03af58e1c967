#pragma once

#include "COMMON/Expression/BaseScriptFunction.h"

#include <optional>
#include <span>

/// What the game tells an author of the parameters of a statement, in the same words wherever it is checked.
namespace ParameterFindings
{
/// "COMMAND takes no parameter 'NAME', nor N more of the M given; it is left out": of the names at those indices of
/// the list, which must not be empty.
CString NoSuchParameters(const CString& command, const cScriptParameters& parameters, std::span<const int> names);

/// "COMMAND is given no parameter 'NAME', which it needs; it runs with 0 for it", where the list does not name, in
/// any case, the parameter without which the command would run on a default that leaves it nothing to do (the amount
/// of a grant, say); nothing where it does, or the command has no such parameter.
std::optional<CString> TellMissingParameter(const CString& command, const cScriptParameters& parameters);
} // namespace ParameterFindings

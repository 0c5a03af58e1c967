#pragma once

#include "COMMON/Expression/BaseScriptFunction.h"

#include <string_view>

/// Whether a statement names the parameter at all, in any case; for the commands whose absent parameter means more
/// than a default value.
bool IsParameterGiven(const cScriptParameters& parameters, std::string_view name);

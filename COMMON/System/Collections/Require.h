#pragma once

#include <source_location>

/// A check that an operation cannot do without. A failure goes to ErrorLog, and if that returns,
/// the operation is stopped with a cException.
void Require(bool holds, const char* condition, std::source_location where = std::source_location::current());

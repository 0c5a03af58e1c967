#pragma once

#include <filesystem>
#include <iosfwd>

/// Writes the binary form beside every text parameter file below a directory, except those that others
/// include and the BAD ones, whose includes are missing. Lists them on `out`, and failures on `errors`.
///
/// A file that fails gets no output, and the run goes on. False if any did; a BAD file is no failure.
bool ConvertAllInfFiles(const std::filesystem::path& directory, std::ostream& out, std::ostream& errors);

#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Valid inputs for the fuzzer to start from.
std::vector<std::string> MakeSeeds();

/// Hands one input to the reader. A std::exception is the reader's way to refuse it, and no finding.
/// The whole run shares one cSandbox, whose program directory is the working directory.
void Fuzz(std::string_view input);

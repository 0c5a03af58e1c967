#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Splits a command line as a person types it into a box: blanks and tabs part the words, a pair of single or
/// double quotes keeps blanks inside a word, and the quotes go. Every other character stands as it was typed, a
/// backslash too, so that the game's names with backslashes pass unchanged.
std::vector<std::string> SplitCommandWords(std::string_view text);

#pragma once

#include <span>
#include <vector>

/// The indices of `keys` as a selection sort, smallest first, would leave them, but in O(n log n).
/// That sort is not stable, and the way in which it shuffles equal keys shows in every model file.
std::vector<int> GetSelectionOrder(std::span<const int> keys);

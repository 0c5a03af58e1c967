#pragma once

#include <algorithm>

/// Sorts the pointers from `first` to `last`, both included. `comesBefore` is given the addresses of two of them.
/// Equals keep their order.
template <class T, class Order> void SortPointers(T** first, T** last, Order comesBefore)
{
    if (first < last)
        std::stable_sort(first, last + 1, [&](T* a, T* b) { return comesBefore(&a, &b) != 0; });
}

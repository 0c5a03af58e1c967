#include "tools/Lathewise/Exporter/Lod/SelectionOrder.h"

#include <numeric>
#include <set>

std::vector<int> GetSelectionOrder(std::span<const int> keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);

    std::set<std::pair<int, size_t>> unsorted; // Each key with the place where it now stands.
    for (size_t place = 0; place < keys.size(); ++place)
        unsorted.emplace(keys[place], place);

    for (size_t place = 0; place < keys.size(); ++place)
    {
        const size_t smallest = unsorted.extract(unsorted.begin()).value().second;
        if (smallest == place)
            continue;
        auto displaced = unsorted.extract({keys[order[place]], place});
        displaced.value().second = smallest;
        unsorted.insert(std::move(displaced));
        std::swap(order[place], order[smallest]);
    }
    return order;
}

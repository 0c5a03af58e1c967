#include "COMMON/Datatypes/HashMap.h"

int HashString(std::string_view key, int bucketCount)
{
    uint32_t hash = 0;
    for (const signed char character : key)
        hash = (hash >> 28) + hash * 8 + static_cast<uint32_t>(character >= '`' ? character - 40 : character);
    return static_cast<int>(hash % static_cast<uint32_t>(bucketCount));
}

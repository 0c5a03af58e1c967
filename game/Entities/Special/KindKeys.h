#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"

#include <string_view>

/// The special kinds read their own numbers alike, in their type and again in a ship's level section: the item's
/// first value truncated toward zero, or the value already there when the item is missing.
inline void ReadKindKey(const cIASection& section, std::string_view key, int& value)
{
    if (const cIAItem* item = section.GetItem(key); item && item->HasValue(0))
        value = item->GetInt();
}

inline void ReadKindKey(const cIASection& section, std::string_view key, float& value)
{
    if (const cIAItem* item = section.GetItem(key); item && item->HasValue(0))
        value = item->GetFloat();
}

inline void ReadKindKey(const cIASection& section, std::string_view key, bool& value)
{
    if (const cIAItem* item = section.GetItem(key); item && item->HasValue(0))
        value = item->GetBool();
}

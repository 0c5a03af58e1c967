#pragma once

#include "COMMON/Datatypes/HashMap.h"

/// A hash map that is meant to hold several values under one key.
template <class Value, class Key = CString> class tMultiKeyHashMap : public tHashMap<Value, Key>
{
public:
    using tHashMap<Value, Key>::Remove;

    /// Every value of the key, in the map's order. It is a copy, so the map may change while it is walked.
    std::vector<Value> GetValues(tKeyView<Key> key) const
    {
        std::vector<Value> values;
        for (const auto& entry : this->EntriesNear(key))
        {
            if (entry->first == key)
                values.push_back(entry->second);
        }
        return values;
    }

    /// Removes the first entry with both this key and this value; false if there is none.
    bool Remove(tKeyView<Key> key, const Value& value)
    {
        return this->RemoveFirst(key, [&](const Value& candidate) { return candidate == value; });
    }
};

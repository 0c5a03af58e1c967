#include "game/EntityAssistantClasses/ModifierSnapshot.h"

#include <algorithm>
#include <cstring>

namespace
{
void Keep(std::shared_ptr<const tModifierColumn>& copy, const float* values)
{
    if (copy && std::memcmp(copy->data(), values, sizeof(tModifierColumn)) == 0)
        return;
    auto fresh = std::make_shared<tModifierColumn>();
    std::memcpy(fresh->data(), values, sizeof(tModifierColumn));
    copy = std::move(fresh);
}
} // namespace

const std::shared_ptr<const tModifierColumn>& cModifierSnapshot::Of(const std::vector<float>& table)
{
    if (table.size() == MODIFIER_TYPE_COUNT)
        Keep(m_Copy, table.data());
    else
    {
        tModifierColumn padded{};
        std::copy_n(table.begin(), std::min<size_t>(table.size(), MODIFIER_TYPE_COUNT), padded.begin());
        Keep(m_Copy, padded.data());
    }
    return m_Copy;
}

#pragma once

#include "game/EntityAssistantClasses/ModifierServer.h"

#include <array>
#include <memory>
#include <vector>

/// One value for each modifier type.
using tModifierColumn = std::array<float, MODIFIER_TYPE_COUNT>;

/// A copy of a modifier table that many readers hold at once, such as the planets of an empire. It stays the same
/// copy for as long as the table keeps its values, so that a reader that holds it knows without looking that
/// nothing changed.
class cModifierSnapshot
{
public:
    /// The copy of the table's values, made anew when they differ from the last copy; entries that the table lacks
    /// are zero.
    const std::shared_ptr<const tModifierColumn>& Of(const std::vector<float>& table);

    /// The copy as the last Of left it; null before the first.
    const std::shared_ptr<const tModifierColumn>& GetCopy() const { return m_Copy; }

    /// Every value zero; one copy shared by all.
    static const std::shared_ptr<const tModifierColumn>& Zeros()
    {
        static const std::shared_ptr<const tModifierColumn> zeros = std::make_shared<const tModifierColumn>();
        return zeros;
    }

private:
    std::shared_ptr<const tModifierColumn> m_Copy;
};

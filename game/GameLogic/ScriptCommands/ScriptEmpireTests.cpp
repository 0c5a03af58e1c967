#include "game/GameLogic/ScriptCommands/ScriptEmpireTests.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int FAST_SELECTION_GROUPS = 5;
constexpr int ANY_KIND = 0;

/// Of each kind of group from 1 on, the fast selection group that counts against it and the empire's limit of it.
struct cKindLimit
{
    size_t m_FastSelectionGroup;
    int cEmpire::*m_Limit;
};
constexpr std::array<cKindLimit, 4> KIND_LIMITS = {{{1, &cEmpire::m_MaxShipGroupNr},
                                                    {3, &cEmpire::m_MaxSpyGroupNr},
                                                    {2, &cEmpire::m_MaxSpecialGroupNr},
                                                    {4, &cEmpire::m_MaxSpecial2GroupNr}}};

std::array<int, FAST_SELECTION_GROUPS> CountActiveGroups(const cEmpire& empire)
{
    std::array<int, FAST_SELECTION_GROUPS> counts{};
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.GetOwner() == &empire && group.IsAlive() && group.m_FastSelectionGroup >= 0 &&
            group.m_FastSelectionGroup < FAST_SELECTION_GROUPS)
            ++counts[static_cast<size_t>(group.m_FastSelectionGroup)];
    return counts;
}

bool MayHaveAnother(const cEmpire& empire, int kind)
{
    if (kind < ANY_KIND || kind > static_cast<int>(KIND_LIMITS.size()))
        return false;
    const std::array<int, FAST_SELECTION_GROUPS> counts = CountActiveGroups(empire);
    const auto below = [&](const cKindLimit& limit) {
        return counts[limit.m_FastSelectionGroup] < empire.*limit.m_Limit;
    };
    if (kind == ANY_KIND)
        return std::ranges::any_of(KIND_LIMITS, below);
    return below(KIND_LIMITS[static_cast<size_t>(kind - 1)]);
}
} // namespace

bool EmpireTestAnswers::IsAttackedBySpy(const CString& name)
{
    const cEmpire* empire = FindNamed<cEmpire>(name);
    if (!empire)
        LogEntityNotFound(name, "Script\\ScriptIsAttackedBySpy");
    return empire && empire->m_AttackedBySpy;
}

bool EmpireTestAnswers::IsPlayerEmpire(const CString& name)
{
    const cEmpire* empire = FindNamed<cEmpire>(name);
    return empire && empire->IsHumanPlayer();
}

bool EmpireTestAnswers::IsRealEmpire(const CString& name)
{
    const cEmpire* empire = FindNamed<cEmpire>(name);
    return empire && empire->IsRealEmpire();
}

bool EmpireTestAnswers::IsRandomEmpire(const CString& name)
{
    const cEmpire* empire = FindNamed<cEmpire>(name);
    return empire && empire->m_RandomEmpire;
}

bool EmpireTestAnswers::IsProductable(int kind, const CString& name)
{
    const cEmpire* empire = FindNamed<cEmpire>(name);
    return empire && MayHaveAnother(*empire, kind);
}

bool EmpireTestAnswers::IsMultiPlayer()
{
    return true;
}

bool EmpireTestAnswers::IsScreenActive(const CString& name)
{
    return GameUI().IsInterfaceScreenActive(name);
}

bool EmpireTestAnswers::IsEqual(const CString& a, const CString& b)
{
    return StringToLower(a.Str()) == StringToLower(b.Str());
}

#include "COMMON/System/DataPlaceScope.h"

namespace
{
thread_local cDataPlaceScope* Innermost = nullptr;
}

cDataPlaceScope::cDataPlaceScope(CString place) : m_Place(std::move(place)), m_Outer(Innermost)
{
    Innermost = this;
}

cDataPlaceScope::~cDataPlaceScope()
{
    Innermost = m_Outer;
}

CString cDataPlaceScope::GetCurrent()
{
    // A scope without a name of its own stands for the one around it.
    for (const cDataPlaceScope* scope = Innermost; scope; scope = scope->m_Outer)
    {
        if (!scope->m_Place.IsEmpty())
            return scope->m_Place;
    }
    return {};
}

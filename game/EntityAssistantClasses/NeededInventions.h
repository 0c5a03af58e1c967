#pragma once

#include "COMMON/Factory/Product.h"

class cEmpire;
class cInvention;

/// One set of alternative prerequisites of an invention: it is met when one of its inventions is researched. The
/// first is always set, the others may be empty.
class cNeededInventions : public cProduct
{
    DECLARE_PRODUCT(cNeededInventions, cProduct, 106);

    bool IsSavedIndependently() const override { return false; }

    /// Gives every invention of the empire its sets from the names that its table row gave (the base requirement,
    /// then Req1 to Req3, each with up to four alternatives separated by ';'), then refreshes the empire's research.
    /// A name finds the empire's own invention of that identifier, in any case; a name that finds none leaves its
    /// place empty, and an empty place never counts as researched.
    static void ReadAll(cEmpire& empire);

    /// Whether one of the set's inventions counts as researched; with automatic research a prototype counts too.
    bool IsMet(bool prototypesCount) const;

    cInvention* m_Invention1 = nullptr;
    cInvention* m_Invention2 = nullptr;
    cInvention* m_Invention3 = nullptr;
    cInvention* m_Invention4 = nullptr;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};

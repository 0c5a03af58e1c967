#pragma once

#include "COMMON/Datatypes/HashMap.h"
#include "game/Effects/Parameters/VarItem.h"

namespace Effect
{
/// A choice among named values. A file gives the name, in its exact case; any other name chooses nothing.
class cVarEnum final : public tVarOfType<cVarEnum, VAR_ENUM>
{
public:
    static constexpr int NONE = -1;

    using tVarOfType::tVarOfType;

    void AddValue(const CString& name, int value) { m_Values.Add(name, value); }
    const tHashMap<int>& GetValues() const { return m_Values; }

    /// The chosen value, or NONE.
    int Get() const { return m_Index == NONE ? NONE : m_Values.GetAtIndex(m_Index); }

    /// Chooses the entry with that value, or nothing if there is none.
    void Set(int value);

    /// Also chooses it.
    void SetDefault(int value);

    void ResetToDefault() override { Set(m_Default); }
    void Read(const cIASection& section) override;

    /// Throws cKeyNotFoundException while nothing is chosen.
    void Write(cIASection& section) const override;

    int m_Index = NONE; ///< The choice, as a position in a walk of GetValues.

private:
    tHashMap<int> m_Values;
    int m_Default = NONE;
};
} // namespace Effect

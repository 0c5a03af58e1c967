#pragma once

#include "COMMON/Factory/Product.h"

#include <string_view>

/// One modifier as data gives it: the name of a modifier type, the type that the name stands for, and a value.
/// Hero skills and inventions keep lists of them; the owner applies the value, scaled by its own rule, to the
/// entry of a modifier table that the type names. A pair whose name is not in the vocabulary keeps a type outside
/// the table and applies to nothing.
class cModifierPair : public cProduct
{
    DECLARE_PRODUCT(cModifierPair, cProduct, 105);

    /// For the factory and for loading; the members come from the saved block.
    cModifierPair();

    /// Resolves the type from the name once, here; a loaded pair keeps the type it was saved with.
    cModifierPair(CString name, float value);

    const CString& GetName() const { return m_Name; }
    int GetModifierType() const { return m_ModifierType; }
    float GetValue() const { return m_Value; }
    void SetValue(float value) { m_Value = value; }

    /// Whether the type indexes a modifier table.
    bool IsApplicable() const;

    /// Adds value x factor to the pair's entry of a table of MODIFIER_TYPE_COUNT values; does nothing for a type
    /// outside the vocabulary.
    template <class Table> void AddTo(Table& table, float factor = 1.0F) const
    {
        if (IsApplicable() && static_cast<size_t>(m_ModifierType) < table.size())
            table[static_cast<size_t>(m_ModifierType)] += m_Value * factor;
    }

    bool IsSavedIndependently() const override { return false; }

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    CString m_Name; ///< As the owner gave it, case kept.
    int m_ModifierType = -1;
    float m_Value = 0.0F;
};

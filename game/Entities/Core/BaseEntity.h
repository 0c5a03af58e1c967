#pragma once

#include "COMMON/Factory/BaseProduct.h"

/// The type definition of every game object in a level, read once from game_inf/bases/<type>.inf and shared
/// read-only by all instances of the type.
class cBaseEntity : public cBaseProduct
{
public:
    DECLARE_KIND(cBaseEntity, cRoot);

    /// Reads "TypeName". Every definition reader calls it first.
    void ReadParameters(const cIASection& section) override;

    /// As the file gives it, case kept; empty if it gives none.
    const CString& GetTypeName() const { return m_TypeName; }

    CString m_TypeName;
};
